#pragma once
#include <QString>

namespace lumo {

// A new random GUID as 36 upper-case characters in the groups 8-4-4-4-12,
// without braces. Identifies documents, variants and questions.
QString NewGuid();

} // namespace lumo
