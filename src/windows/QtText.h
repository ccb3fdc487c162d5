#pragma once
// The program's texts (UTF-8 in std::string) as Qt strings.

#include <QString>
#include <string>

namespace trev {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace trev
