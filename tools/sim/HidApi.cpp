// The hidapi calls irmeter makes, answered by simulated instruments instead of USB devices.
#include "instrument/InstrumentConstants.h"
#include "tools/sim/Session.h"
#include "tools/sim/SimConfig.h"
#include "tools/sim/SimDevice.h"
#include "tools/sim/StreamFile.h"

#pragma GCC visibility push(default)
#include <hidapi/hidapi.h>
#pragma GCC visibility pop

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

using irmetersim::SimConfig;
using irmetersim::SimDevice;

// The handle hidapi hands out holds one simulated device; openDevice creates it and hid_close
// deletes it.
struct hid_device_
{
    SimDevice sim;
};

namespace {

// Errors of calls without a device. Per thread, so a reader and an enumerating thread never share it.
thread_local std::wstring globalError;

// Each char is widened to one wchar_t. Since this runs in catch handlers and on failure paths, an
// allocation failure leaves the error empty instead of throwing.
void setGlobalError(const std::string& text) noexcept
{
    try {
        globalError.assign(text.begin(), text.end());
    } catch (...) {
        globalError.clear();
    }
}

// Builds "function: detail"; if building the string throws, the error is cleared instead.
void setGlobalError(const char* function, const char* detail) noexcept
{
    try {
        setGlobalError(std::string(function) + ": " + detail);
    } catch (...) {
        globalError.clear();
    }
}

struct Identity
{
    std::string path;
    std::wstring serial;
    std::wstring manufacturer;
    std::wstring product;
};

// Path, serial and strings derive from the index alone, so enumeration and opening agree without
// shared state: index 0 gives path sim/hidraw0 and serial SIM7420001.
Identity identity(int index)
{
    const std::wstring number = std::to_wstring(index + 1);
    wchar_t serial[16];
    std::swprintf(serial, 16, L"SIM742%04d", index + 1);
    return {"sim/hidraw" + std::to_string(index), serial, L"Tolva simulated instruments " + number,
            L"RX742MQ insulation tester (simulated #" + number + L")"};
}

// A zero id matches any value, as in hidapi's enumerate; otherwise only the instrument's own ids
// match.
bool idsMatch(unsigned short vendorId, unsigned short productId)
{
    return (vendorId == 0 || vendorId == instrument::VendorId) &&
           (productId == 0 || productId == instrument::ProductId);
}

wchar_t* duplicate(const std::wstring& text)
{
    // calloc lets hid_free_enumeration release the copy with free, and the zeroed extra element
    // ends the string; null comes back if allocation fails.
    auto* copy = static_cast<wchar_t*>(std::calloc(text.size() + 1, sizeof(wchar_t)));
    if (copy)
        std::wmemcpy(copy, text.c_str(), text.size());
    return copy;
}

hid_device_info* makeInfo(int index)
{
    const Identity id = identity(index);
    // calloc leaves unset fields, next among them, null and lets the entry be freed with free.
    auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
    if (!info)
        return nullptr;
    info->path = strdup(id.path.c_str());
    info->vendor_id = instrument::VendorId;
    info->product_id = instrument::ProductId;
    info->serial_number = duplicate(id.serial);
    info->release_number = 0x0100;
    info->manufacturer_string = duplicate(id.manufacturer);
    info->product_string = duplicate(id.product);
    info->usage_page = 0xFF00;
    info->usage = 0x0001;
    info->interface_number = 0;
    info->bus_type = HID_API_BUS_USB;
    return info;
}

SimDevice::Reports builtInReports()
{
    // Built once on first use and shared by every device opened on the built-in session; C++ makes
    // this static's initialization thread-safe.
    static const SimDevice::Reports reports =
        std::make_shared<const std::vector<irmetersim::Bytes>>(irmetersim::builtInSession());
    return reports;
}

// The stream file is read again on each open, so the next open sees a changed file. On failure the
// error goes to stderr and to the global error, and null is returned.
SimDevice::Reports streamReports(const std::string& path)
{
    irmetersim::Bytes stream;
    std::string error;
    if (!irmetersim::loadStreamFile(path, stream, error)) {
        // The program may not show open failures; say why on stderr as well.
        std::fprintf(stderr, "irmeter-sim: %s\n", error.c_str());
        setGlobalError("hid_open_path: " + error);
        return nullptr;
    }
    return std::make_shared<const std::vector<irmetersim::Bytes>>(irmetersim::cutIntoReports(stream));
}

// No exception may cross into the C caller: an unexpected one fails the call like any other error.
template <typename Call, typename Result> Result guarded(const char* function, Result failed, Call call)
{
    // Results and error texts of the call itself pass through; only an escaping exception reaches
    // the handlers, which record it and return failed.
    try {
        return call();
    } catch (const std::exception& e) {
        setGlobalError(function, e.what());
    } catch (...) {
        setGlobalError(function, "unexpected failure");
    }
    return failed;
}

hid_device* openDevice(const std::string& path, const SimConfig& config)
{
    // Checked before any reports are loaded, so a forced failure reads no file.
    if (config.openFail) {
        setGlobalError("hid_open_path: failed to open device '" + path + "': Device or resource busy");
        return nullptr;
    }
    SimDevice::Reports reports = config.streamPath ? streamReports(*config.streamPath) : builtInReports();
    if (!reports)
        return nullptr;
    // nothrow new turns a failed allocation into an error text; the global error is cleared only
    // when a device was made.
    auto* device = new (std::nothrow) hid_device{SimDevice(std::move(reports), config)};
    if (!device)
        setGlobalError("hid_open_path: out of memory");
    else
        globalError.clear();
    return device;
}

hid_device_info* enumerateDevices(unsigned short vendor_id, unsigned short product_id)
{
    // The configuration is read per call, so the device count can change between two enumerations.
    const SimConfig config = SimConfig::fromEnvironment();
    hid_device_info* first = nullptr;
    // tail points at the link to fill next, first the head and then each entry's next, so entries
    // append in index order. A failed allocation ends the list with what was built.
    hid_device_info** tail = &first;
    if (idsMatch(vendor_id, product_id)) {
        for (int i = 0; i < config.devices; ++i) {
            *tail = makeInfo(i);
            if (!*tail)
                break;
            tail = &(*tail)->next;
        }
    }
    // An empty list sets the not-found error, whether from mismatched ids, zero devices or a first
    // failed allocation.
    if (first)
        globalError.clear();
    else
        setGlobalError("hid_enumerate: no HID devices with requested VID/PID found in the system");
    return first;
}

hid_device* openByIds(unsigned short vendor_id, unsigned short product_id, const wchar_t* serial_number)
{
    const SimConfig config = SimConfig::fromEnvironment();
    if (idsMatch(vendor_id, product_id)) {
        for (int i = 0; i < config.devices; ++i) {
            const Identity id = identity(i);
            // A null serial takes the first device; otherwise the serial must match exactly.
            if (!serial_number || id.serial == serial_number)
                return openDevice(id.path, config);
        }
    }
    setGlobalError("hid_open: no HID device with the requested VID/PID/serial number found");
    return nullptr;
}

hid_device* openByPath(const char* path)
{
    const SimConfig config = SimConfig::fromEnvironment();
    // A null path matches no device and falls through to the error below.
    if (path) {
        for (int i = 0; i < config.devices; ++i) {
            if (identity(i).path == path)
                return openDevice(path, config);
        }
    }
    setGlobalError(std::string("hid_open_path: no device at path '") + (path ? path : "(null)") + "'");
    return nullptr;
}

} // namespace

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    // Reads the configuration only so that malformed variables are reported on stderr already at
    // init.
    return guarded("hid_init", -1, [] {
        SimConfig::fromEnvironment();
        globalError.clear();
        return 0;
    });
}

int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    // The dropped count is printed only when some device used a queue, as only queued devices ever
    // drop reports.
    globalError.clear();
    // A reader that fell behind loses reports without a trace in the program; say how many.
    if (irmetersim::queueUsed())
        std::fprintf(stderr, "irmeter-sim: %lld input reports dropped from full queues\n",
                     irmetersim::droppedReports());
    return 0;
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id)
{
    return guarded("hid_enumerate", static_cast<hid_device_info*>(nullptr),
                   [&] { return enumerateDevices(vendor_id, product_id); });
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs)
{
    // Each string is released with free, matching makeInfo's calloc and strdup; a null list does
    // nothing.
    while (devs) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                 const wchar_t* serial_number)
{
    return guarded("hid_open", static_cast<hid_device*>(nullptr),
                   [&] { return openByIds(vendor_id, product_id, serial_number); });
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path)
{
    return guarded("hid_open_path", static_cast<hid_device*>(nullptr), [&] { return openByPath(path); });
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    // These checks run before guarded and set the global error, since there is no device to hold
    // one.
    if (!dev || !data) {
        setGlobalError("hid_write: no device or no data");
        return -1;
    }
    return guarded("hid_write", -1, [&] { return dev->sim.write(length); });
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length,
                                                 int milliseconds)
{
    if (!dev || !data) {
        setGlobalError("hid_read_timeout: no device or no buffer");
        return -1;
    }
    return guarded("hid_read_timeout", -1, [&] { return dev->sim.read(data, length, milliseconds); });
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length)
{
    // Blocking mode waits without limit (-1) and nonblocking returns at once (0); a null dev still
    // reaches hid_read_timeout's null check.
    return hid_read_timeout(dev, data, length, dev && dev->sim.nonBlocking() ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock)
{
    if (!dev) {
        setGlobalError("hid_set_nonblocking: no device");
        return -1;
    }
    dev->sim.setNonBlocking(nonblock != 0);
    return 0;
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev)
{
    // Deleting a null pointer does nothing, so closing null has no effect.
    delete dev;
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev)
{
    // A device reports its own last error and a null dev the calling thread's global one; an empty
    // text reads as "Success".
    const std::wstring& error = dev ? dev->sim.error() : globalError;
    return error.empty() ? L"Success" : error.c_str();
}

} // extern "C"
