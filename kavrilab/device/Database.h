#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPixmap>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

// A named constant of a target table.
struct DbConstant {
    unsigned int id = 0;
    unsigned int parentId = 0;
    QString shortName;
    QString name;
    unsigned short value = 0;
    QString shortNameEn;
    unsigned int recNum = 0;
};

// A named register of a target table.
struct DbRegister {
    unsigned int id = 0;
    unsigned int parentId = 0;
    bool readOnly = false;
    QString shortName;
    QString name;
    unsigned short address = 0;
    bool bit = false;
    bool perm = false;
    QString shortNameEn;
    unsigned int recNum = 0;
};

// Read-only access to the target database "main.sqlite": the controller targets, their register
// and constant tables, the help documents, the languages the database has names in and the
// program version. Every result is loaded on first use and kept; a load that throws keeps nothing.
// The file is never written: it is opened read-only, so SQLite never creates it either.
// GUI thread only.
class Database {
public:
    struct Version {
        int major = 0;
        int minor = 0;
        QString text;
    };

    struct Target {
        unsigned short id = 0;
        QString name;
        QPixmap image;
        unsigned short kvxVersion = 0;
        qint64 recNum = 0;
    };

    struct Group {
        unsigned int id = 0;
        unsigned int parentId = 0;
        QString name;
    };

    struct Document {
        QString name;
        QString path;
        QString documentClass;
    };

    class Exception : public std::exception {
    public:
        char const* what() const noexcept override { return "database error"; }
    };
    // SQLite's own account of a failure, beside the fixed text: its result code as the driver
    // gives it (QSqlError::nativeErrorCode, 0 where SQLite gave none) and its English text. The
    // code tells a file another program holds locked from one that is damaged or cannot be read.
    class ExceptionSqlite : public Exception {
    public:
        ExceptionSqlite() = default;
        ExceptionSqlite(int sqliteCode, QString sqliteText)
            : _sqliteCode(sqliteCode)
            , _sqliteText(std::move(sqliteText))
        {
        }
        int sqliteCode() const { return _sqliteCode; }
        QString const& sqliteText() const { return _sqliteText; }

    private:
        int _sqliteCode = 0;
        QString _sqliteText;
    };
    class ExceptionOpeningFailed : public ExceptionSqlite {
    public:
        using ExceptionSqlite::ExceptionSqlite;
        char const* what() const noexcept override { return "database opening failed"; }
    };
    class ExceptionQueryFailed : public ExceptionSqlite {
    public:
        using ExceptionSqlite::ExceptionSqlite;
        char const* what() const noexcept override { return "database query failed"; }
    };
    class ExceptionIntConversionFailed : public Exception {
    public:
        ExceptionIntConversionFailed() = default;
        explicit ExceptionIntConversionFailed(QString column)
            : _column(std::move(column))
        {
        }
        char const* what() const noexcept override { return "database int conversion failed"; }
        // The column of the value that did not convert, as the statement names it; empty when the
        // value came without one (the class-level conversions).
        QString const& column() const { return _column; }

    private:
        QString _column;
    };

    // The groups, constants and registers of one target in one language.
    class Table {
    public:
        // Runs no query.
        Table(Database const& database, unsigned short target, QLocale::Language language);
        ~Table();
        Table(Table const&) = delete;
        Table& operator=(Table const&) = delete;

        QHash<unsigned int, DbConstant> constants() const;
        QHash<unsigned int, DbRegister> registers() const;
        QList<Group> constantGroups() const;
        QList<Group> registerGroups() const;

        // The groups of one side in RecNum order, not cached; empty without a table "target<N>".
        static QList<Group> queryGroups(Database const& database, unsigned short target,
            QLocale::Language language, bool isAddress);

    private:
        struct Impl;
        std::unique_ptr<Impl> _impl;
    };

    // The program's database: main.sqlite in the folder of the running program, on Qt's default
    // connection. Created on the first call.
    static Database* instance();

    // A database on the SQLite file `filePath`, reached through the Qt connection named
    // `connectionName`, which is added and opened on first use. A connection other than the
    // default one is removed again with the object.
    Database(QString filePath, QString connectionName);
    ~Database();
    Database(Database const&) = delete;
    Database& operator=(Database const&) = delete;

    // Adds and opens the connection on first use; throws ExceptionOpeningFailed when that first
    // opening fails. Later calls return the registered connection without reporting anything.
    QSqlDatabase connection() const;
    // The rows of a statement, each a list with one value per column. Throws ExceptionQueryFailed.
    QList<QList<QVariant>> query(QString const& sql) const;
    // The first column of the first row; throws Exception when there is none.
    QVariant queryValue(QString const& sql) const;
    // Whether the user table of that name exists, the case of the name counting (a view of that
    // name does not count). Throws ExceptionQueryFailed when the file cannot be read, which is
    // not the same as a table that is not there.
    bool hasTable(QString const& name) const;
    // Whether the user table "target<N>" exists; as hasTable.
    bool hasTargetTable(unsigned short target) const;
    // The SQLite file the database reads.
    QString const& filePath() const;

    // Conversions of query values; each throws ExceptionIntConversionFailed for a value that is no
    // number or lies outside the type's range.
    static unsigned int toUInt(QVariant const& value);
    static unsigned short toUShort(QVariant const& value);
    static int toInt(QVariant const& value);

    QList<QLocale::Language> languages() const;
    Version version() const;
    // Keyed by id, unordered: users sort by recNum.
    QHash<unsigned short, Target> targets(QLocale::Language language) const;
    // In RecNum order.
    QList<Document> documents(QLocale::Language language) const;
    // The path of the first document of class "EULA"; a null string when there is none.
    QString eulaPath(QLocale::Language language) const;
    // The table of the pair, made on first request; the reference stays valid for the lifetime of
    // this object.
    Table& table(unsigned short target, QLocale::Language language) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
