#pragma once

#include "device/HIDDevice.h"
#include "instrument/InstrumentConstants.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <optional>

// Steers the simulated instrument for one test through its IRMETER_SIM_* variables. It starts
// from the simulator's defaults (every variable unset: one instrument, the built-in session,
// a report every 500 ms, looping) and gives back the environment it found when it goes out of
// scope. The simulator reads the variables at every enumeration and open, so a setting applies
// from the next one on and a test may change it between two opens.
class SimSession
{
public:
    SimSession()
    {
        for (size_t i = 0; i < Variables.size(); ++i) {
            if (qEnvironmentVariableIsSet(Variables[i]))
                m_found[i] = qgetenv(Variables[i]);
            qunsetenv(Variables[i]);
        }
    }

    ~SimSession()
    {
        for (size_t i = 0; i < Variables.size(); ++i) {
            if (m_found[i])
                qputenv(Variables[i], *m_found[i]);
            else
                qunsetenv(Variables[i]);
        }
    }

    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Instruments attached, 0 to 16; 0 lists none.
    void setDevices(int count) { setNumber("IRMETER_SIM_DEVICES", count); }

    // Every open fails as for a busy instrument, until set back to false.
    void setOpenFail(bool fail = true) { setNumber("IRMETER_SIM_OPEN_FAIL", fail ? 1 : 0); }

    // `ms` after each open, reads and writes fail as after an unplug.
    void setUnplugAfterMs(int ms) { setNumber("IRMETER_SIM_UNPLUG_AFTER_MS", ms); }
    // Opens from now on stay plugged in.
    void plugBackIn() { qunsetenv("IRMETER_SIM_UNPLUG_AFTER_MS"); }

    // The instrument sends these bytes instead of the built-in session; false if they cannot be
    // written to a file for it. Each call writes a file of its own, so a stream already playing
    // is left as it is.
    bool setStream(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("stream%1.bin").arg(++m_streams));
        QFile file(path);
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        setStreamFile(path);
        return true;
    }
    // The instrument sends the bytes of this file: raw, or hexadecimal text when it ends in
    // ".hex". A file that cannot be read makes the opens fail.
    void setStreamFile(const QString& path) { qputenv("IRMETER_SIM_STREAM", QFile::encodeName(path)); }

    // Pause between two reports; 0 sends them as fast as they are read.
    void setReportMs(int ms) { setNumber("IRMETER_SIM_REPORT_MS", ms); }

    // At the end of the stream start again (the default) or fall silent.
    void setLoop(bool loop) { setNumber("IRMETER_SIM_LOOP", loop ? 1 : 0); }

    // Reports are made at the pace whether they are read or not; at most `reports` wait unread
    // and the oldest beyond are dropped (see irmetersim::droppedReports()).
    void setQueue(int reports) { setNumber("IRMETER_SIM_QUEUE", reports); }

    // After every report, `reads` reads in a row fail before reading goes on.
    void setFailReads(int reads) { setNumber("IRMETER_SIM_FAIL_READS", reads); }

    // The instrument sends `bytes`, a report every `reportMs` milliseconds, once or in a loop.
    bool play(const QByteArray& bytes, int reportMs = 1, bool loop = false)
    {
        if (!setStream(bytes))
            return false;
        setReportMs(reportMs);
        setLoop(loop);
        return true;
    }

    // Path of the first instrument listed; empty when none is.
    static QString firstPath()
    {
        const QList<HIDDevInfo> devices = HIDDevice::enumerate(instrument::VendorId, instrument::ProductId);
        return devices.isEmpty() ? QString() : devices.first().path;
    }

private:
    static constexpr std::array<const char*, 8> Variables{
        {"IRMETER_SIM_STREAM", "IRMETER_SIM_REPORT_MS", "IRMETER_SIM_LOOP", "IRMETER_SIM_DEVICES",
         "IRMETER_SIM_OPEN_FAIL", "IRMETER_SIM_UNPLUG_AFTER_MS", "IRMETER_SIM_QUEUE",
         "IRMETER_SIM_FAIL_READS"}};

    static void setNumber(const char* name, int value) { qputenv(name, QByteArray::number(value)); }

    // The value of each variable as found, or nothing where it was unset.
    std::array<std::optional<QByteArray>, Variables.size()> m_found;
    QTemporaryDir m_dir;
    int m_streams = 0;
};
