/*
 * Loads the icon font once per program and turns symbol names into one-character strings to be
 * drawn with it.
 */
#include "views/symbol_font.h"

#include "views/symbol_map.h"

#include <QFontDatabase>
#include <QStringList>

namespace wordlark {

SymbolFont::SymbolFont(QObject* parent) : QObject(parent) {}

QString SymbolFont::family() {
    static const QString loaded = [] {
        // A failed load gives the id -1, for which the family list is empty; family() then stays
        // an empty string for the rest of the run.
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/wordlark/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    return loaded;
}

QString SymbolFont::glyph(const QString& name) {
    const auto codepoint = SymbolMap::codepoint(name.toStdString());
    if (!codepoint) {
        return {};
    }
    const char32_t ucs4[] = {*codepoint};
    return QString::fromUcs4(ucs4, 1);
}

} // namespace wordlark
