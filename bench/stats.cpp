/*
 * Reduces samples to single figures and formats them for the tables; -1 stands for no samples and
 * passes through Fixed and Ratio to end as n/a.
 */
#include "stats.h"

#include <stdio.h>

#include <algorithm>

double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    // Adding 0.999999 before the cut rounds up but leaves whole products alone: five samples at
    // 0.5 give rank 3, the middle one, and four give 2, the lower of the middle two.
    size_t rank = (size_t)(q * (double)v.size() + 0.999999);
    // A q of 0 would give rank 0 and an index below the first sample.
    rank = std::min(std::max(rank, (size_t)1), v.size());
    return v[rank - 1];
}

double Median(const std::vector<double> &v)
{
    return Quantile(v, 0.5);
}

std::string Fixed(double value, int digits, const char *unit)
{
    if (value < 0)
        return "n/a";
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.*f%s", digits, value, unit);
    return buffer;
}

std::string Spread(const std::vector<double> &v, const char *unit, int digits)
{
    if (v.empty())
        return "n/a";
    return Fixed(*std::min_element(v.begin(), v.end()), digits, "") + " to " +
           Fixed(*std::max_element(v.begin(), v.end()), digits, unit);
}

std::string Ratio(double value, double base)
{
    if (value < 0 || base <= 0)
        return "n/a";
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%.2f", value / base);
    return buffer;
}

std::string Row(const std::string &figure, double value, double base, int digits, const char *unit)
{
    return "| " + figure + " | " + Fixed(value, digits, unit) + " | " + Fixed(base, digits, unit) +
           " | " + Ratio(value, base) + " |\n";
}
