#pragma once

#include <atomic>

// Asks a running build to stop, from any thread (the window when it closes). The build
// checks it between its steps and while a compiler run goes on: it then kills the run,
// removes the build's temporary files and ends as a failure.
class BuildStop
{
public:
    void request() { flag.store(true); }
    bool requested() const { return flag.load(); }
    void reset() { flag.store(false); }

private:
    std::atomic<bool> flag{false};
};
