#include "platform/errno_words.h"

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

struct ErrnoRow {
    int error;
    const char* words;
};

// What a sandbox's mounts, folders and locks meet in practice.
constexpr ErrnoRow kErrnoWords[] = {
    {EPERM, "операция не позволена"},
    {ENOENT, "нет такого файла или папки"},
    {EINTR, "прервано сигналом"},
    {EIO, "ошибка ввода-вывода"},
    {E2BIG, "слишком длинный список аргументов"},
    {EBADF, "неверный дескриптор файла"},
    {EAGAIN, "ресурс временно недоступен"},
    {ENOMEM, "недостаточно памяти"},
    {EACCES, "отказано в доступе"},
    {EBUSY, "устройство или ресурс занято"},
    {EEXIST, "файл уже существует"},
    {EXDEV, "ссылка между разными файловыми системами"},
    {ENOTDIR, "это не папка"},
    {EISDIR, "это папка"},
    {EINVAL, "недопустимый аргумент"},
    {ENFILE, "в системе открыто слишком много файлов"},
    {EMFILE, "открыто слишком много файлов"},
    {EFBIG, "файл слишком велик"},
    {ENOSPC, "нет места на устройстве"},
    {EROFS, "файловая система только для чтения"},
    {EMLINK, "слишком много ссылок"},
    {EPIPE, "канал закрыт"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {ENOSYS, "системный вызов не поддерживается ядром"},
    {ENOTEMPTY, "папка не пуста"},
    {ELOOP, "слишком много уровней символьных ссылок"},
    {EOPNOTSUPP, "операция не поддерживается"},
    {ESTALE, "устаревший дескриптор файла"},
    {EUSERS, "слишком много пользователей"},
    {EDQUOT, "превышена квота"},
    {ETIMEDOUT, "время ожидания истекло"},
};

}  // namespace

std::string ErrnoWords(int error) {
    for (const ErrnoRow& row : kErrnoWords)
        if (row.error == error) return row.words;
    if (const char* name = strerrorname_np(error)) return std::string("ошибка ") + name;
    return "ошибка " + std::to_string(error);
}

}  // namespace platform
