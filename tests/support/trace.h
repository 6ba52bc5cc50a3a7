// The recorder's JSON-lines trace, read back: one flat object per pass.
#ifndef MENU3D_TEST_TRACE_H
#define MENU3D_TEST_TRACE_H

#include <map>
#include <string>
#include <vector>

struct TraceValue {
    enum Kind { kNull, kBool, kNumber, kString, kArray } kind = kNull;
    bool boolean = false;
    std::string text;                // the number's or the string's text
    std::vector<std::string> items;  // array items' texts
};

struct TracePass {
    std::map<std::string, TraceValue> fields;

    bool Has(const std::string &name) const { return fields.count(name) != 0; }
    long long Int(const std::string &name) const;
    float Float(const std::string &name) const;  // read as strtof reads it
    bool Bool(const std::string &name) const;
    std::string Str(const std::string &name) const;  // "" for null
    bool IsNull(const std::string &name) const;
    std::vector<long long> Ints(const std::string &name) const;
};

// Parses every line; on a malformed line, sets error and stops.
std::vector<TracePass> ParseTrace(const std::string &text, std::string *error);

#endif
