#pragma once

#include <string>

namespace app {

/// The component reference as Markdown: every registered component type in
/// name order, with the fields content may set (and what each holds) and the
/// operations designer events may bind (and their argument). It is what
/// docs/components.md holds; `pizza --list-components` prints it.
std::string ComponentReference();

}  // namespace app
