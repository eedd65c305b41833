#pragma once

#include <cmath>

// The smallest and largest value of a series, kept up to date point by point, so the chart's
// value axis is fitted without scanning every point. NaN values are skipped, as the chart
// component's own range scan skips them.
class ValueRange
{
public:
    void add(double value)
    {
        if (std::isnan(value))
            return;
        if (m_empty || value < m_lower)
            m_lower = value;
        if (m_empty || value > m_upper)
            m_upper = value;
        m_empty = false;
    }
    void clear() { *this = ValueRange(); }

    bool isEmpty() const { return m_empty; }
    double lower() const { return m_empty ? 0.0 : m_lower; }
    double upper() const { return m_empty ? 0.0 : m_upper; }

private:
    bool m_empty = true;
    double m_lower = 0.0;
    double m_upper = 0.0;
};
