/*
 * Maps the error numbers a player could act on to fixed phrases; the rest give nullopt, so that a
 * caller can fall back on its own wording.
 */
#include "platform/prefs/save_failure_reason.h"

#include <cerrno>

namespace zv {

std::optional<std::string> SaveFailureReasonForErrno(int error) {
    switch (error) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EROFS:
            return "the disk is read-only";
        case EACCES:
        case EPERM:
            return "the save folder cannot be written";
        case EIO:
            return "the disk reported an error";
        default:
            return std::nullopt;
    }
}

}  // namespace zv
