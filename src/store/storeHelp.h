#pragma once
// The help of the store card: its title and paragraphs, shown in the help window.
#include <QString>
#include <QStringList>

namespace varnelo::store {

// "Prestazioni e Prodotti."
QString storeHelpTitle();
// The 13 paragraphs, in reading order.
QStringList storeHelpParagraphs();
// The paragraphs joined by CR LF CR LF.
QString storeHelpText();

// The store menu's help: "Magazzino e Inventario Merce.", four paragraphs.
QString menuHelpTitle();
QString menuHelpText();
// The inventory's help: "Inventario Merce.", four paragraphs.
QString inventoryHelpTitle();
QString inventoryHelpText();

} // namespace varnelo::store
