#pragma once

#include "document/Head.h"

namespace lumo {

// The name the page builders and the windows knew the head by.
using PageHead = Head;

} // namespace lumo
