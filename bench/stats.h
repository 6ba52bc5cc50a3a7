// The benchmark's statistics and the figures' text.
#ifndef MENU3D_BENCH_STATS_H
#define MENU3D_BENCH_STATS_H

#include <string>
#include <vector>

// Nearest rank: a figure that some sample actually took; -1 for none.
double Quantile(std::vector<double> v, double q);
double Median(const std::vector<double> &v);

// The value with digits after the point and its unit; "n/a" below 0.
std::string Fixed(double value, int digits, const char *unit);
// "low to high unit" over the samples.
std::string Spread(const std::vector<double> &v, const char *unit, int digits = 1);
// value / base to two places; "n/a" when either is missing.
std::string Ratio(double value, double base);
// A table row: the figure, menu3d's value, the one beside it, the ratio.
std::string Row(const std::string &figure, double value, double base, int digits,
                const char *unit);

#endif
