/*
 * Drives the simulated instrument only through process environment variables, which it reads at
 * each open, so a session must be configured before a device is opened. The constructor clears all
 * six variables. play() writes the stream to a file in a temporary directory owned by the session
 * and points the variables at it. firstPath() asks HIDDevice for the first device with the
 * instrument's ids.
 */
#pragma once

#include "device/HIDDevice.h"
#include "instrument/InstrumentConstants.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Steers the simulated instrument through its environment, which it reads at every open.
class SimSession
{
public:
    SimSession()
    {
        // Clearing every variable keeps settings from an earlier session in the same process out
        // of this one.
        for (const char* name :
             {"IRMETER_SIM_STREAM", "IRMETER_SIM_REPORT_MS", "IRMETER_SIM_LOOP", "IRMETER_SIM_DEVICES",
              "IRMETER_SIM_OPEN_FAIL", "IRMETER_SIM_UNPLUG_AFTER_MS"})
            qunsetenv(name);
    }

    // The instrument sends `bytes` once, a report every `reportMs` milliseconds.
    bool play(const QByteArray& bytes, int reportMs = 1, bool loop = false)
    {
        QFile file(m_dir.filePath(QStringLiteral("stream.bin")));
        // A short write counts as failure. An empty stream succeeds, because zero bytes are
        // written out of zero.
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        // Environment values are byte strings, hence the local 8-bit encoding of the path.
        qputenv("IRMETER_SIM_STREAM", file.fileName().toLocal8Bit());
        qputenv("IRMETER_SIM_REPORT_MS", QByteArray::number(reportMs));
        qputenv("IRMETER_SIM_LOOP", loop ? "1" : "0");
        return true;
    }

    static QString firstPath()
    {
        const QList<HIDDevInfo> devices = HIDDevice::enumerate(instrument::VendorId, instrument::ProductId);
        // Returns an empty string when no device matches.
        return devices.isEmpty() ? QString() : devices.first().path;
    }

private:
    // QTemporaryDir deletes itself and the stream file when the session is destroyed, so the file
    // lasts only as long as the session.
    QTemporaryDir m_dir;
};

// Bytes 0, 1, 2, ... wrapping at 256.
inline QByteArray countingBytes(int size)
{
    // A size of 0 gives an empty array.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}
