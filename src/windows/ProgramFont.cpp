/*
 * Looks the wanted family up among the installed fonts, which needs a running QApplication, and
 * makes the choice the application-wide default on request.
 */
#include "windows/ProgramFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace trev {

QFont ProgramFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  if (!QFontDatabase::families().contains(font.family())) font = QFont(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

void ApplyProgramFont() { QApplication::setFont(ProgramFont()); }

}  // namespace trev
