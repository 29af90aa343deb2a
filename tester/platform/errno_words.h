// An errno value in words a Russian reader reads: the common ones from a
// table of our own, the rest by the name the C library gives them (EXDEV),
// never strerror's English.
#pragma once

#include <string>

namespace platform {

// UTF-8: "отказано в доступе", "нет такого файла или папки"; "ошибка EXDEV"
// for a value out of the table, "ошибка 4321" for one without a name.
std::string ErrnoWords(int error);

}  // namespace platform
