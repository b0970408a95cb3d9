#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Finds where a value is written in a JSON text, for messages that point a
/// designer at a line. The parsed document keeps no positions (keeping them
/// for every value would cost every load), so the text is read again only
/// when a message needs a place: one pass over the containers on the way,
/// linear in the text.
///
/// A place is a JSON pointer ("/objects/3/components/1/sprite", '~' and '/'
/// in keys written "~0" and "~1"), where a step into a list may also be
/// "~n" + NAME: the first element that is an object whose "name" is NAME
/// (for lists whose order was changed after reading, as a template's are).
class JsonLocator {
public:
    /// The byte offset of the value at `pointer` in `text`, or of the deepest
    /// value on the way there that the text has. Comments are skipped.
    static size_t Find(std::string_view text, std::string_view pointer);
    /// `key` as one step of a pointer.
    static std::string Step(std::string_view key);
    /// The step to the element of a list named `name`.
    static std::string NamedStep(std::string_view name) { return "~n" + Step(name); }
};

}  // namespace engine
