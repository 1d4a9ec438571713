// The settings store reads the error number of a failed system call from SQLite through the
// connection handle of Qt's SQLite driver, calling the system's SQLite library that the store
// links. That is sound only where the driver reaches that very library: a driver built with a copy
// of SQLite of its own hands over a handle of its copy. The driver loaded here, looked at as the
// dynamic linker sees it, finds SQLite's functions in the library the program's own calls reach.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <sqlite3.h>

#include <string>

namespace {

// The file of the loaded object whose name holds `part`; empty when none does.
std::string loadedObjectNamed(char const* part)
{
    struct Search {
        char const* part;
        std::string found;
    } search{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* const wanted = static_cast<Search*>(data);
            if (info->dlpi_name && std::string(info->dlpi_name).find(wanted->part) != std::string::npos) {
                wanted->found = info->dlpi_name;
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

// The file of the loaded object that holds `address`.
std::string objectHolding(void* address)
{
    Dl_info info{};
    return address && dladdr(address, &info) != 0 && info.dli_fname ? info.dli_fname : "(none)";
}

TEST(QtSqliteDriver, ReachesTheSqliteLibraryTheSettingsStoreCalls)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const name = QStringLiteral("driver-library");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("config")));
        ASSERT_TRUE(db.open());
        std::string const driver = loadedObjectNamed("libqsqlite");
        ASSERT_FALSE(driver.empty()) << "Qt's SQLite driver is not loaded";
        void* const plugin = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(plugin, nullptr) << dlerror();
        // What the driver's calls of SQLite reach: the driver itself, then what it links.
        std::string const drivers = objectHolding(dlsym(plugin, "sqlite3_open_v2"));
        dlclose(plugin);
        std::string const stores = objectHolding(dlsym(RTLD_DEFAULT, "sqlite3_system_errno"));
        EXPECT_EQ(drivers, stores) << "the driver " << driver;
        EXPECT_NE(stores, "(none)");
        // The library answers through the driver's connection as it answers the store.
        QSqlQuery version(db);
        ASSERT_TRUE(version.exec(QStringLiteral("SELECT sqlite_source_id();")) && version.next());
        EXPECT_EQ(version.value(0).toString().toStdString(), sqlite3_sourceid());
        version.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace
