#pragma once

#include <string>

// One game at a time per data directory: an advisory lock on a small file in it, held
// while the game runs. The system drops it when the process ends, however it ends.
class DataDirectoryLock {
public:
    enum class State {
        Held,          // this process may save
        HeldElsewhere, // another game runs on the directory
        Unavailable,   // the lock file could not be opened (reason() says why)
    };

    static constexpr const char* kFileName = "profiledata.lock";

    DataDirectoryLock() = default;
    ~DataDirectoryLock() { release(); }
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    // Gives up any lock held before.
    State acquire(const std::string& dir);
    void release();
    bool held() const { return fd_ >= 0; }
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    std::string reason_;
};
