// JSON written as it is made: objects and arrays opened and closed in turn, each member or
// element a small value printed on its own, and the whole laid out as a pretty-printed
// document with two blanks per level. A report of any length never stands whole in memory.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace zel_host {

using Json = nlohmann::ordered_json;

class JsonStream {
  public:
    explicit JsonStream(std::FILE *out) : out_(out) {}

    // `key` names the object or array inside an object; none inside an array or at the top.
    void open_object(const char *key = nullptr);
    void open_array(const char *key = nullptr);
    // Closes the innermost open object or array.
    void close();
    // A member of the open object.
    void member(const char *key, const Json &value);
    // An element of the open array.
    void element(const Json &value);

  private:
    struct Level {
        char closing;
        bool empty = true;
    };

    void begin_item(const char *key);
    void open(const char *key, char opening, char closing);
    void write(const std::string &text);
    std::string line_start(std::size_t depth) const;

    std::FILE *out_;
    std::vector<Level> levels_;
};

} // namespace zel_host
