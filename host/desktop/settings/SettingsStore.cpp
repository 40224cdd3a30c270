/*
 * Holds the settings in use beside a copy of what the file contains, and compares the two to
 * decide whether a save has anything to write.
 */
#include "SettingsStore.h"

#include "SettingsFile.h"

#include "engine/base/Log.h"

SettingsStore::SettingsStore(std::string path) : path_(std::move(path))
{
    if (path_.empty())
        return;
    const SettingsRead read = settingsFile::read(path_);
    settings_ = read.settings;
    onDisk_ = read.settings;
    // Bad values are rewritten with the next change; an unreadable file never is.
    writable_ = read.unreadable.empty();
    // Set already here, because save() skips the write for such a file and reports this reason as
    // it stands.
    if (!read.unreadable.empty())
        saveProblem_ = "the settings file " + path_ + " could not be read, so it is left alone";
    readWarning_ = settingsFile::warning(path_, read);
    if (!readWarning_.empty())
        engine::logLine("%s", readWarning_.c_str());
}

bool SettingsStore::save()
{
    if (settings_ == onDisk_)
        return true;
    if (path_.empty()) {
        saveProblem_ = "there is no folder for settings (neither XDG_CONFIG_HOME nor HOME is an absolute path)";
    } else if (writable_) {
        const AtomicFile::Result written = settingsFile::write(path_, settings_);
        if (written.ok()) {
            // Updated only after a successful write, so after a failure the two still differ and
            // the next save tries again.
            onDisk_ = settings_;
            saveProblem_.clear();
            return true;
        }
        saveProblem_ = written.reason;
    }
    if (!reported_) {
        engine::logLine("can not save the settings: %s", saveProblem_.c_str());
        reported_ = true;
    }
    return false;
}
