#include "AbstractDbItem.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "settings/Language.h"

namespace {

Database const* chosenDatabase = nullptr;

Database const* targetDatabase()
{
    return chosenDatabase ? chosenDatabase : Database::instance();
}

} // namespace

void AbstractDbItem::setTargetDatabase(Database const* database)
{
    chosenDatabase = database;
}

Database::Table* AbstractDbItem::targetTable() const
{
    if (!graphicsScene())
        return nullptr;
    Diagram const* d = diagram();
    Database const* database = targetDatabase();
    QLocale::Language const language = chooseLanguage(d->settings(), database->languages());
    return &database->table(d->deviceType(), language);
}

QHash<unsigned int, DbRegister> AbstractDbItem::targetRegisters() const
{
    try {
        if (Database::Table* table = targetTable())
            return table->registers();
    } catch (Database::Exception const&) {
    }
    return {};
}

QHash<unsigned int, DbConstant> AbstractDbItem::targetConstants() const
{
    try {
        if (Database::Table* table = targetTable())
            return table->constants();
    } catch (Database::Exception const&) {
    }
    return {};
}
