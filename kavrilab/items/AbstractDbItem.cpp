/*
 * Looks up the register and constant records that fit a diagram's device type and the user's
 * language. All reads go through one file-wide database choice, so changing it affects the
 * terminals of every diagram. A missing diagram or a database exception ends as an empty hash, not
 * as an error.
 */
#include "AbstractDbItem.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "settings/Language.h"

namespace {

// Borrowed, not owned: the object must outlive its use here, until another one or null is set.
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

Database::Table* AbstractDbItem::targetTable(Diagram const* diagram)
{
    if (!diagram)
        return nullptr;
    Database const* database = targetDatabase();
    QLocale::Language const language = chooseLanguage(diagram->settings(), database->languages());
    return &database->table(diagram->deviceType(), language);
}

QHash<unsigned int, DbRegister> AbstractDbItem::targetRegisters() const
{
    // The scene is tested first, so diagram() is not asked for an item without scene.
    return graphicsScene() ? targetRegisters(diagram()) : QHash<unsigned int, DbRegister>();
}

QHash<unsigned int, DbRegister> AbstractDbItem::targetRegisters(Diagram const* diagram)
{
    try {
        if (Database::Table* table = targetTable(diagram))
            return table->registers();
    } catch (Database::Exception const&) {
    }
    return {};
}

QHash<unsigned int, DbConstant> AbstractDbItem::targetConstants() const
{
    try {
        if (Database::Table* table = graphicsScene() ? targetTable(diagram()) : nullptr)
            return table->constants();
    } catch (Database::Exception const&) {
    }
    return {};
}
