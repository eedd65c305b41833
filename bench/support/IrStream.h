#pragma once

#include "support/FrameBuilder.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <cmath>

// A captured-like stream of live IR frames: a technician's insulation tests one after another,
// each ramping to its set voltage and settling on a noisy resistance that drifts over decades
// and units, with the leakage current that goes with it. The same every time (fixed seed).
namespace bench {

class IrStream
{
public:
    // The next frame of the stream.
    QByteArray next()
    {
        if (m_step == TestLength)
            startTest();
        const int step = m_step++;
        const double ramp = std::min(1.0, step / 20.0);
        const qint16 vOut = qint16(m_vSet * ramp + m_random.bounded(7) - 3);
        m_megaOhm *= std::exp(m_random.generateDouble() * 0.02 - 0.0095);
        m_megaOhm = std::min(std::max(m_megaOhm, 0.05), 9.0e6);
        const float current = float(std::max(1.0, double(vOut)) / m_megaOhm * 1000.0); // nA
        Scaled res = scaled(m_megaOhm);
        Scaled leak = scaled(current);
        const bool over = m_megaOhm > 5.0e6;
        const float dar = step >= 60 ? m_dar : 0.0f;
        const float pi = step >= 600 ? m_pi : 0.0f;
        return liveFrame(Payload()
                             .u8(0)
                             .f32(leak.value)
                             .u8(leak.unit)
                             .s16(qint16(m_vSet))
                             .s16(vOut)
                             .f32(res.value)
                             .u8(res.unit)
                             .s16(0)
                             .u8(step < TestLength - 5 ? 1 : 0)
                             .u8(over ? 1 : 0)
                             .f32(dar)
                             .f32(pi)
                             .u8(0)
                             .time16(quint8(step / 4 / 60 % 100), quint8(step / 4 % 60)));
    }

    // `count` frames back to back.
    QByteArray frames(int count)
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += next();
        return bytes;
    }

private:
    // Four readings a second; a test lasts ten minutes.
    static constexpr int TestLength = 2400;

    struct Scaled
    {
        float value;
        quint8 unit;
    };

    // A number with the unit code that keeps it below 1000 (M/G/T or n/u/m).
    static Scaled scaled(double v)
    {
        quint8 unit = 0;
        while (v >= 1000.0 && unit < 2) {
            v /= 1000.0;
            ++unit;
        }
        return {float(v), unit};
    }

    void startTest()
    {
        static const int setVoltages[] = {250, 500, 1000, 2500, 5000};
        m_vSet = setVoltages[m_random.bounded(5)];
        m_megaOhm = std::pow(10.0, 1.0 + m_random.generateDouble() * 5.0);
        m_dar = float(1.0 + m_random.generateDouble());
        m_pi = float(1.0 + m_random.generateDouble() * 3.0);
        m_step = 0;
    }

    QRandomGenerator m_random{20260101};
    int m_step = TestLength;
    int m_vSet = 500;
    double m_megaOhm = 100.0;
    float m_dar = 1.0f;
    float m_pi = 1.0f;
};

} // namespace bench
