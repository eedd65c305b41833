/*
 * Reads the simulator's settings from IRMETER_SIM_* environment variables, each a whole number
 * checked against its own range, with flags given as 0 or 1. Unset or empty variables quietly keep
 * their default. Malformed or out-of-range values are reported on stderr and also keep it.
 */
#include "tools/sim/SimConfig.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace irmetersim {

namespace {

const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value counts as unset and brings no warning.
    return value && *value ? value : nullptr;
}

// A whole number within [min, max], or nothing (with a warning) when the text is anything else.
std::optional<int> number(const char* name, int min, int max)
{
    const char* text = variable(name);
    if (!text)
        return std::nullopt;
    // strtol sets errno only on overflow, so it is reset first, or a stale value would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // end == text rejects text without digits, and *end rejects trailing text such as "12ms";
    // leading spaces pass because strtol skips them.
    if (errno != 0 || end == text || *end != '\0' || value < min || value > max) {
        std::fprintf(stderr, "irmeter-sim: ignoring %s=%s (expected a whole number from %d to %d)\n", name,
                     text, min, max);
        return std::nullopt;
    }
    return int(value);
}

bool flag(const char* name, bool fallback)
{
    const std::optional<int> value = number(name, 0, 1);
    return value ? *value == 1 : fallback;
}

} // namespace

SimConfig SimConfig::fromEnvironment()
{
    SimConfig config;
    if (const char* path = variable("IRMETER_SIM_STREAM"))
        config.streamPath = path;
    config.reportMs = number("IRMETER_SIM_REPORT_MS", 0, 3600 * 1000).value_or(DefaultReportMs);
    config.loop = flag("IRMETER_SIM_LOOP", true);
    config.devices = number("IRMETER_SIM_DEVICES", 0, MaxDevices).value_or(1);
    config.openFail = flag("IRMETER_SIM_OPEN_FAIL", false);
    // No value leaves the optional empty, and the device is then never unplugged.
    config.unplugAfterMs = number("IRMETER_SIM_UNPLUG_AFTER_MS", 0, 24 * 3600 * 1000);
    // No value leaves the device without a queue.
    config.queue = number("IRMETER_SIM_QUEUE", 1, MaxQueue);
    config.failReads = number("IRMETER_SIM_FAIL_READS", 0, MaxFailReads).value_or(0);
    return config;
}

} // namespace irmetersim
