/*
 * Loads a simulator stream from a file and cuts it into report payloads. A path ending in .hex, in
 * any letter case, is read as hexadecimal text with whitespace ignored; any other file is taken
 * byte for byte. The loaded bytes are then split into pieces of MaxReportPayload bytes, the last
 * possibly shorter.
 */
#include "tools/sim/StreamFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace irmetersim {

namespace {

bool endsWithHex(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string suffix = path.substr(path.size() - 4);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return suffix == ".hex";
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool parseHex(const std::string& text, Bytes& bytes, std::string& error)
{
    // pending holds the high digit of an unfinished byte, or -1 when none, so whitespace may split
    // a byte: "a 1" gives 0xA1.
    int pending = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        const int digit = hexDigit(c);
        if (digit < 0) {
            // The offset counts characters of the text, whitespace included.
            error = "not a hexadecimal digit at offset " + std::to_string(i);
            return false;
        }
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(uint8_t(pending << 4 | digit));
            pending = -1;
        }
    }
    if (pending >= 0) {
        error = "odd number of hexadecimal digits";
        return false;
    }
    return true;
}

// Plain system calls: a stream's read error (a directory, /proc/self/mem) becomes an error text,
// where the standard streams would throw out of the hidapi call.
bool readWholeFile(const std::string& path, std::string& content, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    char chunk[65536];
    ssize_t got = 0;
    // A read of 0 ends the file. EINTR retries, and any other error closes the descriptor and
    // returns the strerror text.
    while ((got = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        content.append(chunk, size_t(got));
    }
    ::close(fd);
    return true;
}

} // namespace

bool loadStreamFile(const std::string& path, Bytes& stream, std::string& error)
{
    std::string content;
    if (!readWholeFile(path, content, error)) {
        error = "cannot read stream file '" + path + "': " + error;
        return false;
    }
    // The stream is emptied first; on a hex error it keeps the bytes parsed before the bad
    // character.
    stream.clear();
    if (!endsWithHex(path)) {
        stream.assign(content.begin(), content.end());
        return true;
    }
    if (!parseHex(content, stream, error)) {
        error = "stream file '" + path + "': " + error;
        return false;
    }
    return true;
}

std::vector<Bytes> cutIntoReports(const Bytes& stream)
{
    std::vector<Bytes> reports;
    // An empty stream gives no reports, which leaves a device exhausted from the start.
    for (size_t at = 0; at < stream.size(); at += MaxReportPayload) {
        const size_t end = std::min(stream.size(), at + MaxReportPayload);
        reports.emplace_back(stream.begin() + long(at), stream.begin() + long(end));
    }
    return reports;
}

} // namespace irmetersim
