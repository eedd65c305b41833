#pragma once

#include <optional>
#include <string>

namespace irmetersim {

// How the simulated instrument behaves, from its IRMETER_SIM_* environment variables. Read anew at
// hid_init, hid_enumerate and hid_open*, so a test can change them between two opens.
struct SimConfig
{
    // Two readings a second, the pace of the real instrument.
    static constexpr int DefaultReportMs = 500;
    static constexpr int MaxDevices = 16;
    static constexpr int MaxQueue = 1 << 20;
    static constexpr int MaxFailReads = 1000000;

    std::optional<std::string> streamPath; // none: the built-in session
    int reportMs = DefaultReportMs;
    bool loop = true;
    int devices = 1;
    bool openFail = false;
    std::optional<int> unplugAfterMs;
    // From the first read on, reports are made at the pace whether read or not; at most this many
    // wait unread, and the oldest beyond are dropped, as the kernel does with a reader that falls
    // behind. None: each report is made when the one before has been read, and none is dropped.
    std::optional<int> queue;
    // After every report, this many reads in a row fail before reading goes on.
    int failReads = 0;

    // Values that do not parse are reported on stderr and replaced by their default.
    static SimConfig fromEnvironment();
};

} // namespace irmetersim
