/*
 * Asks a desktop tool for the pictures folder and builds a free screenshot name inside a folder.
 * The tool runs as a child process with its output on a pipe; a failure there ends as an empty
 * line, which picturesFolder() turns into the fallback.
 */
#include "PicturesFolder.h"

#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The tool's first line of output, empty when it could not run or failed.
std::string firstLineOf(const std::string& tool, const char* argument)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = tool;
    std::string arg = argument;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    // The parent's write end must be closed before reading: while it is open, read() never reports
    // end of file and the loop would hang.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string out;
    if (rc == 0) {
        char buffer[512];
        ssize_t n = 0;
        while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0 && out.size() < 4096)
            out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    if (rc != 0)
        return {};
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return out.substr(0, out.find('\n'));
}

} // namespace

std::string picturesFolder(const std::string& fallback, const std::string& tool)
{
    const std::string dir = firstLineOf(tool, "PICTURES");
    std::error_code error;
    // A relative answer counts as none, since it would depend on the working directory.
    if (dir.empty() || dir[0] != '/' || !std::filesystem::is_directory(dir, error))
        return fallback;
    return dir;
}

std::string screenshotPath(const std::string& dir, std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string stem = dir + "/cragtrek_" + stamp;
    std::string path = stem + ".png";
    std::error_code error;
    // A name already taken gets _2, then _3, so two shots in one second both survive.
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = stem + "_" + std::to_string(n) + ".png";
    return path;
}
