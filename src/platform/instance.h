#pragma once
// One running copy per configuration: a lock file held with the host's file
// lock (flock on POSIX hosts, instance_posix.cpp) for the
// whole run. The system drops the lock when the process ends in any way, a
// crash included; the normal exits also release it through the shutdown
// routine (StopStep::InstanceLock).
#include <filesystem>

// The lock file of the configuration in `config_file`: in $XDG_RUNTIME_DIR,
// named after the configuration's folder so that runs with folders of their
// own do not block each other; in that folder itself when the variable is
// unset or empty.
std::filesystem::path InstanceLockFile(const std::filesystem::path& config_file);

enum class InstanceLock {
  Taken,        // this process is the one running copy
  Busy,         // another running copy holds the lock
  Unavailable,  // the lock file cannot be made: run without it
};

InstanceLock TakeInstanceLock(const std::filesystem::path& lock_file);
// Releases a lock this process holds; harmless otherwise.
void ReleaseInstanceLock();
