/*
 * Reads and writes the settings as sectioned "key = value" text. The kFields table drives both
 * directions: parse() looks a line's setting up there and format() walks it in order, while the
 * [keys] section is handled apart in both. Bad lines do not stop the reading; they are collected
 * as problems, and a refused value falls back to its default. A file that can not be read as a
 * whole leaves a reason in unreadable instead, and warning() turns either into one message.
 */
#include "SettingsFile.h"

#include "state/KeyBindings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace settingsFile {

namespace {

constexpr const char* kFolder = "cragtrek";
constexpr const char* kFileName = "settings.ini";
constexpr std::size_t kProblemsShown = 6;
constexpr std::size_t kLongestLine = 512;

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

std::string withoutTrailingSlash(std::string path)
{
    // "/home/a//" becomes "/home/a", while "/" alone stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string_view trimmed(std::string_view s)
{
    // The carriage return counts as space so that files with CRLF line ends read the same.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Text the game can print back and compare: printable ASCII or UTF-8 beyond it, no
// control bytes (a binary file read as text is full of them).
bool plainText(std::string_view s)
{
    return std::none_of(s.begin(), s.end(), [](char c) {
        // Through unsigned char, as a UTF-8 byte in a signed char is negative and would pass for a
        // control byte.
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7f;
    });
}

bool readInt(std::string_view text, int low, int high, int& out)
{
    int value = 0;
    // from_chars takes no leading space or plus sign and reports overflow as an error. Where it
    // stops matters too: "80%" gives 80 with the rest left over, and is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool readBool(std::string_view text, bool& out)
{
    static constexpr std::array<std::pair<std::string_view, bool>, 8> kWords{{{"yes", true},
                                                                              {"no", false},
                                                                              {"true", true},
                                                                              {"false", false},
                                                                              {"on", true},
                                                                              {"off", false},
                                                                              {"1", true},
                                                                              {"0", false}}};
    for (const auto& [word, value] : kWords)
        if (text == word) {
            out = value;
            return true;
        }
    return false;
}

// The match is exact, case included, and out is untouched when no word fits.
template <class T, std::size_t N>
bool readWord(std::string_view text, const std::array<std::pair<std::string_view, T>, N>& words, T& out)
{
    for (const auto& [word, value] : words)
        if (text == word) {
            out = value;
            return true;
        }
    return false;
}

template <class T, std::size_t N>
std::string wordOf(T value, const std::array<std::pair<std::string_view, T>, N>& words)
{
    for (const auto& [word, v] : words)
        if (v == value)
            return std::string(word);
    // A value without a word, such as language "fr", is written as the table's first entry, so
    // that entry has to be the default.
    return std::string(words.front().first);
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kLanguages{
    {{"system", ""}, {"en", "en"}, {"zh", "zh"}}};
constexpr std::array<std::pair<std::string_view, SteeringChoice>, 3> kSteering{
    {{"ask", SteeringChoice::Ask}, {"mouse", SteeringChoice::Mouse}, {"buttons", SteeringChoice::Buttons}}};

// One setting: where it sits in the file, how its text is read and written.
struct Field {
    const char* section;
    const char* key;
    // False means refused, and the setting then keeps its value; parse() relies on that after
    // putting the default in.
    bool (*read)(std::string_view, DesktopSettings&);
    std::string (*write)(const DesktopSettings&);
};

// Fields of one section must stand together: format() starts a new heading whenever the section
// name changes, so a stray field would print its heading twice.
const Field kFields[] = {
    {"sound", "music", [](std::string_view v, DesktopSettings& s) { return readInt(v, 0, 100, s.musicVolume); },
     [](const DesktopSettings& s) { return std::to_string(s.musicVolume); }},
    {"sound", "effects", [](std::string_view v, DesktopSettings& s) { return readInt(v, 0, 100, s.soundVolume); },
     [](const DesktopSettings& s) { return std::to_string(s.soundVolume); }},
    {"window", "fullscreen", [](std::string_view v, DesktopSettings& s) { return readBool(v, s.fullscreen); },
     [](const DesktopSettings& s) { return std::string(s.fullscreen ? "yes" : "no"); }},
    {"window", "width",
     [](std::string_view v, DesktopSettings& s) {
         return readInt(v, DesktopSettings::kMinWindowWidth, DesktopSettings::kMaxWindowSide, s.windowWidth);
     },
     [](const DesktopSettings& s) { return std::to_string(s.windowWidth); }},
    {"window", "height",
     [](std::string_view v, DesktopSettings& s) {
         return readInt(v, DesktopSettings::kMinWindowHeight, DesktopSettings::kMaxWindowSide, s.windowHeight);
     },
     [](const DesktopSettings& s) { return std::to_string(s.windowHeight); }},
    {"game", "language",
     [](std::string_view v, DesktopSettings& s) {
         std::string_view code;
         if (!readWord(v, kLanguages, code))
             return false;
         s.language = code;
         return true;
     },
     [](const DesktopSettings& s) { return wordOf(std::string_view(s.language), kLanguages); }},
    {"game", "steering", [](std::string_view v, DesktopSettings& s) { return readWord(v, kSteering, s.steering); },
     [](const DesktopSettings& s) { return wordOf(s.steering, kSteering); }},
};

constexpr const char* kKeysSection = "keys";

const Field* fieldFor(std::string_view section, std::string_view key)
{
    for (const Field& f : kFields)
        if (section == f.section && key == f.key)
            return &f;
    return nullptr;
}

std::string lineProblem(int line, std::string_view key)
{
    std::string text = "line " + std::to_string(line);
    if (!key.empty() && key.size() <= 32 && plainText(key))
        text += " (" + std::string(key) + ")";
    return text;
}

} // namespace

std::string pathFor(const char* xdgConfigHome, const char* home)
{
    std::string base;
    if (isAbsolute(xdgConfigHome))
        base = withoutTrailingSlash(xdgConfigHome);
    else if (isAbsolute(home))
        base = withoutTrailingSlash(home) + "/.config";
    else
        return {};
    return base + "/" + kFolder + "/" + kFileName;
}

SettingsRead parse(std::string_view text)
{
    SettingsRead out;
    std::string section;
    // Where each setting was last seen, to report one given twice.
    std::map<std::string, int> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        // Without a newline find() gives npos, and the size takes its place, so the last line
        // needs none.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view raw = text.substr(0, end);
        // For "a=1\nb=2" this drops 4 bytes, then 3: the cap keeps the last step from going past
        // the end.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        // Comments and blank lines are already past, so their length does not matter. The limit is
        // on the untrimmed line: 512 bytes pass, 513 do not.
        if (raw.size() > kLongestLine || !plainText(line)) {
            out.problems.push_back(lineProblem(lineNumber, {}));
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                out.problems.push_back(lineProblem(lineNumber, {}));
                // Names no known section, so the lines under a broken heading are skipped and not
                // read into the section before it.
                section = "?";
                continue;
            }
            section = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        // A line without = gets an empty key and is reported like one that starts with =. Only the
        // first = splits, so a value may hold more of them.
        const std::size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, eq));
        if (key.empty()) {
            out.problems.push_back(lineProblem(lineNumber, {}));
            continue;
        }
        const std::string_view value = trimmed(line.substr(eq + 1));
        const std::string id = section + "." + std::string(key);
        if (section == kKeysSection) {
            const std::optional<KeyAction> action = KeyBindings::actionFromToken(key);
            if (!action || !KeyBindings::info(*action).remappable)
                continue;
            auto& keys = out.settings.keys;
            // Erased before the new value is tried, so the last line counts, and when that one is
            // refused the action is back on its default.
            std::erase_if(keys, [key](const auto& entry) { return entry.first == key; });
            // The probe only answers whether the value can be read; the text itself is kept, for
            // LiveSettings to read again.
            KeyBindings probe = KeyBindings::defaults();
            if (probe.readValue(*action, value))
                keys.emplace_back(key, value);
            else
                out.problems.push_back(lineProblem(lineNumber, key));
        } else if (const Field* field = fieldFor(section, key)) {
            // A value not understood keeps the default, whatever an earlier line said.
            DesktopSettings defaults;
            // Writing the default and reading it back resets just this setting: after "music =
            // 50", a line "music = loud" leaves 100.
            field->read(field->write(defaults), out.settings);
            if (!field->read(value, out.settings))
                out.problems.push_back(lineProblem(lineNumber, key));
        } else {
            // An unknown setting is neither a problem nor remembered in seen.
            continue;
        }
        if (auto [it, fresh] = seen.try_emplace(id, lineNumber); !fresh) {
            out.problems.push_back(lineProblem(lineNumber, key) + " repeats line " + std::to_string(it->second));
            it->second = lineNumber;
        }
    }
    return out;
}

SettingsRead read(const std::string& path)
{
    SettingsRead out;
    // O_NONBLOCK keeps open() from waiting on a FIFO with no writer; the check for a regular file
    // then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A file that does not exist is no problem: the defaults hold and no warning follows.
        if (errno != ENOENT && errno != ENOTDIR)
            out.unreadable = std::strerror(errno);
        return out;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0) {
        out.unreadable = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.unreadable = "not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxBytes) {
        out.unreadable = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
    } else {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                out.unreadable = std::strerror(errno);
                break;
            }
            if (n == 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
            // Checked again because the file may have grown since fstat().
            if (text.size() > kMaxBytes) {
                out.unreadable = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
                break;
            }
        }
    }
    ::close(fd);
    // Only text read to its end is parsed; after a failure out holds the defaults and the reason.
    return out.unreadable.empty() ? parse(text) : out;
}

std::string format(const DesktopSettings& settings)
{
    std::string text = "# Crag Trek settings. A value the game does not understand falls back to its default.\n";
    const char* section = "";
    for (const Field& f : kFields) {
        if (std::strcmp(section, f.section) != 0) {
            section = f.section;
            text += std::string("\n[") + section + "]\n";
        }
        text += std::string(f.key) + " = " + f.write(settings) + "\n";
    }
    if (!settings.keys.empty()) {
        text += std::string("\n[") + kKeysSection + "]\n";
        for (const auto& [action, binding] : settings.keys)
            text += action + " = " + binding + "\n";
    }
    return text;
}

AtomicFile::Result write(const std::string& path, const DesktopSettings& settings)
{
    const std::string folder = path.substr(0, path.find_last_of('/'));
    // With errno at 0, ENOTDIR stands in, so that a failure here never carries code 0.
    if (!AtomicFile::makeDirectories(folder))
        return {errno ? errno : ENOTDIR,
                "can not create the folder " + folder + ": " + std::strerror(errno ? errno : ENOTDIR)};
    const std::string text = format(settings);
    return AtomicFile::write(path, text.data(), text.size());
}

std::string warning(const std::string& path, const SettingsRead& read)
{
    if (!read.unreadable.empty())
        return "can not read the settings " + path + " (" + read.unreadable +
               "): the game starts with the default settings and will not replace the file";
    if (read.problems.empty())
        return {};
    std::string where;
    // Eight problems give six line notes and " and 2 more".
    for (std::size_t i = 0; i < read.problems.size() && i < kProblemsShown; ++i)
        where += (i ? ", " : "") + read.problems[i];
    if (read.problems.size() > kProblemsShown)
        where += " and " + std::to_string(read.problems.size() - kProblemsShown) + " more";
    return "settings in " + path + " not understood, their defaults are used: " + where;
}

} // namespace settingsFile
