#include "trace.h"

#include <ctype.h>
#include <stdlib.h>

long long TracePass::Int(const std::string &name) const
{
    auto it = fields.find(name);
    return it == fields.end() ? 0 : strtoll(it->second.text.c_str(), NULL, 10);
}

float TracePass::Float(const std::string &name) const
{
    auto it = fields.find(name);
    return it == fields.end() ? 0.0f : strtof(it->second.text.c_str(), NULL);
}

bool TracePass::Bool(const std::string &name) const
{
    auto it = fields.find(name);
    return it != fields.end() && it->second.kind == TraceValue::kBool && it->second.boolean;
}

std::string TracePass::Str(const std::string &name) const
{
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second.text;
}

bool TracePass::IsNull(const std::string &name) const
{
    auto it = fields.find(name);
    return it != fields.end() && it->second.kind == TraceValue::kNull;
}

std::vector<long long> TracePass::Ints(const std::string &name) const
{
    std::vector<long long> out;
    auto it = fields.find(name);
    if (it != fields.end())
        for (const std::string &item : it->second.items)
            out.push_back(strtoll(item.c_str(), NULL, 10));
    return out;
}

namespace {

struct Parser {
    const std::string &s;
    size_t i = 0;

    bool Eat(char c)
    {
        if (i < s.size() && s[i] == c) {
            i++;
            return true;
        }
        return false;
    }
    bool String(std::string *out)
    {
        if (!Eat('"'))
            return false;
        size_t end = s.find('"', i);
        if (end == std::string::npos)
            return false;
        *out = s.substr(i, end - i);
        i = end + 1;
        return true;
    }
    bool Scalar(std::string *out)
    {
        size_t start = i;
        while (i < s.size() && (isalnum((unsigned char)s[i]) || s[i] == '-' || s[i] == '+' || s[i] == '.'))
            i++;
        *out = s.substr(start, i - start);
        return i > start;
    }
    bool Value(TraceValue *v)
    {
        if (i < s.size() && s[i] == '"') {
            v->kind = TraceValue::kString;
            return String(&v->text);
        }
        if (Eat('[')) {
            v->kind = TraceValue::kArray;
            if (Eat(']'))
                return true;
            do {
                std::string item;
                if (!Scalar(&item))
                    return false;
                v->items.push_back(item);
            } while (Eat(','));
            return Eat(']');
        }
        std::string word;
        if (!Scalar(&word))
            return false;
        if (word == "null") {
            v->kind = TraceValue::kNull;
        } else if (word == "true" || word == "false") {
            v->kind = TraceValue::kBool;
            v->boolean = word == "true";
        } else {
            char *end = NULL;
            strtod(word.c_str(), &end);
            if (*end != 0)
                return false;
            v->kind = TraceValue::kNumber;
        }
        v->text = word;
        return true;
    }
};

}  // namespace

std::vector<TracePass> ParseTrace(const std::string &text, std::string *error)
{
    std::vector<TracePass> passes;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        lineNo++;
        Parser p{line};
        TracePass pass;
        bool ok = p.Eat('{');
        while (ok && !p.Eat('}')) {
            std::string name;
            TraceValue value;
            ok = p.String(&name) && p.Eat(':') && p.Value(&value);
            if (ok)
                pass.fields[name] = value;
            if (ok && p.i < line.size() && line[p.i] != '}')
                ok = p.Eat(',');
        }
        if (!ok || p.i != line.size()) {
            *error = "malformed trace line " + std::to_string(lineNo) + ": " + line;
            return passes;
        }
        passes.push_back(pass);
    }
    return passes;
}
