#pragma once

namespace lumo {

// The two kinds of exercise documents.
enum class DocumentKind { Calc, Quiz };

} // namespace lumo
