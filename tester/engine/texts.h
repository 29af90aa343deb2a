// Every text of the tester is code page 1251. The sources hold the texts in
// UTF-8; Text() gives their code page 1251 form, converted once.
#pragma once

#include "platform/charset.h"

namespace engine {

inline const char* Text(const char* utf8) { return platform::Cp1251Text(utf8); }

}  // namespace engine
