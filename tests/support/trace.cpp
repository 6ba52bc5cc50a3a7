/*
 * Splits the recorder's trace text into lines, parses each into a TracePass and gives typed access
 * to its fields. The accessors check a field's presence and type before converting it, so a bad
 * field does not throw.
 */
#include "trace.h"

// A missing field or one of another type reads as zero, false or empty, so
// that the check that wanted it fails on the value it compares.

long long TracePass::Int(const std::string &name) const
{
    auto it = fields.find(name);
    // Only integers count here: a field written as 3.0 reads as 0, though Float would give 3.
    return it != fields.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

float TracePass::Float(const std::string &name) const
{
    auto it = fields.find(name);
    return it != fields.end() && it->is_number() ? it->get<float>() : 0.0f;
}

bool TracePass::Bool(const std::string &name) const
{
    auto it = fields.find(name);
    return it != fields.end() && it->is_boolean() && it->get<bool>();
}

std::string TracePass::Str(const std::string &name) const
{
    auto it = fields.find(name);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool TracePass::IsNull(const std::string &name) const
{
    auto it = fields.find(name);
    return it != fields.end() && it->is_null();
}

// An element that is not an integer becomes 0 rather than being skipped, so the later elements
// keep their positions.
std::vector<long long> TracePass::Ints(const std::string &name) const
{
    std::vector<long long> out;
    auto it = fields.find(name);
    if (it != fields.end() && it->is_array())
        for (const TraceJson &item : *it)
            out.push_back(item.is_number_integer() ? item.get<long long>() : 0);
    return out;
}

std::vector<TracePass> ParseTrace(const std::string &text, std::string *error)
{
    std::vector<TracePass> passes;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        lineNo++;
        TracePass pass;
        // The false turns exceptions off: bad text, an empty line included, yields a discarded
        // value, which fails the object check below.
        pass.fields = TraceJson::parse(line, nullptr, false);
        if (!pass.fields.is_object()) {
            *error = "malformed trace line " + std::to_string(lineNo) + ": " + line;
            return passes;
        }
        passes.push_back(std::move(pass));
    }
    return passes;
}
