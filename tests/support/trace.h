// The recorder's JSON-lines trace, read back: one flat object per pass.
#ifndef MENU3D_TEST_TRACE_H
#define MENU3D_TEST_TRACE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Floats as the scene keeps them: a number is read as strtof reads it, so
// a trace's float compares equal to the scene's own, not to a double near it.
using TraceJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

struct TracePass {
    TraceJson fields;  // the line's object

    bool Has(const std::string &name) const { return fields.contains(name); }
    long long Int(const std::string &name) const;
    float Float(const std::string &name) const;
    bool Bool(const std::string &name) const;
    std::string Str(const std::string &name) const;  // "" for null
    bool IsNull(const std::string &name) const;
    std::vector<long long> Ints(const std::string &name) const;
};

// Parses every line; on a malformed line, or one that is not an object,
// sets error and stops.
std::vector<TracePass> ParseTrace(const std::string &text, std::string *error);

#endif
