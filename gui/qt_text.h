// Conversions between the core's byte strings and Qt's QString.
#pragma once

#include <QString>
#include <string_view>

namespace selin::gui {

// String-table text `id` as a QString.
QString uiText(int id);
inline QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string toUtf8(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace selin::gui
