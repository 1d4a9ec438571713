/*
 * Turns SQL results into typed, cached answers. A read takes the connection, which opens on first
 * need, and runs its statement through runStatement, which copies the rows out before a value is
 * converted by its column position. The cached accessors look in their cache first and store a
 * result only once it is complete, so a failure leaves the cache unfilled and the next call tries
 * again. They can do so as const methods because the caches sit behind the _impl pointer. Tables
 * read through their Database's connection but keep caches of their own.
 */
#include "Database.h"

#include "DatabaseFileMode.h"
#include "LanguageCode.h"
#include "RealToInteger.h"

#include <QCoreApplication>
#include <QPair>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// A real outside what a 64-bit integer holds is refused before Qt converts it.
bool isConvertibleReal(QVariant const& value)
{
    // Integers and text pass through to Qt's own conversion, which reports failure through its ok
    // flag.
    int const type = value.userType();
    if (type != QMetaType::Double && type != QMetaType::Float)
        return true;
    return isConvertibleToInt64(value.toDouble());
}

// Each conversion names the column of its value in its failure (empty for a value without one).
qulonglong toULongLongOrThrow(QVariant const& value, QString const& column)
{
    // ok starts false, so a refused real, for which Qt is not called, fails just like text that is
    // no number. A negative whole number is not refused here: -1 comes back as
    // 18446744073709551615, and the range checks of the callers turn it away.
    bool ok = false;
    qulonglong const result = isConvertibleReal(value) ? value.toULongLong(&ok) : 0;
    if (!ok)
        throw Database::ExceptionIntConversionFailed(column);
    return result;
}

qlonglong toLongLongOrThrow(QVariant const& value, QString const& column)
{
    bool ok = false;
    qlonglong const result = isConvertibleReal(value) ? value.toLongLong(&ok) : 0;
    if (!ok)
        throw Database::ExceptionIntConversionFailed(column);
    return result;
}

unsigned int toUIntOrThrow(QVariant const& value, QString const& column)
{
    // Checked while still 64 bits wide, since the cast alone would cut the value silently:
    // 4294967296 would become 0.
    qulonglong const result = toULongLongOrThrow(value, column);
    if (result > 0xFFFFFFFFu)
        throw Database::ExceptionIntConversionFailed(column);
    return static_cast<unsigned int>(result);
}

unsigned short toUShortOrThrow(QVariant const& value, QString const& column)
{
    // 65535 passes; 65536 throws instead of becoming 0.
    qulonglong const result = toULongLongOrThrow(value, column);
    if (result > 0xFFFFu)
        throw Database::ExceptionIntConversionFailed(column);
    return static_cast<unsigned short>(result);
}

int toIntOrThrow(QVariant const& value, QString const& column)
{
    // Goes through the signed conversion so that a negative value keeps its sign: -5 stays -5,
    // while 2147483648 throws.
    qlonglong const result = toLongLongOrThrow(value, column);
    if (result < -2147483648LL || result > 2147483647LL)
        throw Database::ExceptionIntConversionFailed(column);
    return static_cast<int>(result);
}

// The rows of a statement with the names of their columns, so that a value that does not convert
// names its column.
struct StatementRows {
    // Filled even when the statement gives no row, which lets languages() learn the column names
    // with LIMIT 0.
    QStringList columns;
    QList<QList<QVariant>> values;
};

// One row of `StatementRows`, read by column number.
class StatementRow {
public:
    // Keeps references to both arguments, so the rows must outlive this object.
    StatementRow(StatementRows const& rows, QList<QVariant> const& values)
        : _columns(rows.columns)
        , _values(values)
    {
    }

    // Columns count from 0 in the order of the SELECT list. Text, boolean and bytes have no
    // failure path: a value without such a form gives an empty or false result, while the number
    // readers below throw.
    QString text(int column) const { return _values.at(column).toString(); }
    bool boolean(int column) const { return _values.at(column).toBool(); }
    QByteArray bytes(int column) const { return _values.at(column).toByteArray(); }
    unsigned int u32(int column) const { return toUIntOrThrow(_values.at(column), _columns.value(column)); }
    unsigned short u16(int column) const { return toUShortOrThrow(_values.at(column), _columns.value(column)); }
    qlonglong i64(int column) const { return toLongLongOrThrow(_values.at(column), _columns.value(column)); }

private:
    QStringList const& _columns;
    QList<QVariant> const& _values;
};

Database::ExceptionQueryFailed queryFailure(QSqlError const& error)
{
    // A code that is empty or no number becomes 0.
    return Database::ExceptionQueryFailed(error.nativeErrorCode().toInt(), error.databaseText());
}

StatementRows runStatement(QSqlDatabase const& db, QString const& sql)
{
    QSqlQuery statement(db);
    // The rows are read once from first to last, so Qt need not keep the earlier ones. This has to
    // be set before exec.
    statement.setForwardOnly(true);
    if (!statement.exec(sql))
        throw queryFailure(statement.lastError());
    // Everything is copied out, so the statement ends with this function and no cursor stays open
    // on the connection.
    StatementRows rows;
    QSqlRecord const record = statement.record();
    for (int column = 0; column < record.count(); ++column)
        rows.columns.append(record.fieldName(column));
    while (statement.next()) {
        QList<QVariant> row;
        row.reserve(rows.columns.size());
        for (int column = 0; column < rows.columns.size(); ++column)
            row.append(statement.value(column));
        rows.values.append(row);
    }
    // The rows end where SQLite could read no further (a damaged page, a failing disk) as they do
    // at the last row; only the error tells the two apart.
    if (statement.lastError().isValid())
        throw queryFailure(statement.lastError());
    return rows;
}

// The first value of the first row; Exception when there is none.
QVariant firstValue(StatementRows const& rows)
{
    // Taking first() of an empty list is undefined, so both levels are checked before the value is
    // taken.
    if (rows.values.isEmpty() || rows.values.first().isEmpty())
        throw Database::Exception();
    return rows.values.first().first();
}

// The suffix of the per-language columns. It is always one of Qt's two-letter language codes, never
// text from outside; a language without such a code (the C locale) has no columns.
QString columnSuffix(QLocale::Language language)
{
    // The code is pasted into column names, which SQL cannot take as bound parameters, so its form
    // is checked first. A code "de" leads to Name_de; a longer one throws with SQLite code 0 and
    // no text.
    static QRegularExpression const twoLetters(QStringLiteral("^[a-z]{2}$"));
    QString const code = languageCode(language);
    if (!twoLetters.match(code).hasMatch())
        throw Database::ExceptionQueryFailed();
    return code;
}

// A column name as the database reports it, quoted as an SQL identifier.
QString quotedIdentifier(QString name)
{
    // Doubling keeps a quote inside the name from ending the identifier: a"b becomes "a""b".
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

struct Database::Impl {
    QString filePath;
    QString connectionName;
    // In these caches an unset optional or a missing key means not loaded yet. An empty list or
    // hash is a loaded result and is not queried again.
    std::optional<Version> version;
    std::optional<QList<QLocale::Language>> languages;
    QHash<QLocale::Language, QHash<unsigned short, Target>> targets;
    QHash<QLocale::Language, QList<Document>> documents;
    // Held by shared_ptr because a Table cannot be copied into the hash, and because its address
    // must stay put when the hash grows: table() hands out references.
    QHash<QPair<unsigned short, int>, std::shared_ptr<Table>> tables;
};

Database* Database::instance()
{
    // applicationDirPath needs the application object, so the first call must come after that is
    // created.
    static Database database(QCoreApplication::applicationDirPath() + QStringLiteral("/main.sqlite"),
        QLatin1String(QSqlDatabase::defaultConnection));
    return &database;
}

Database::Database(QString filePath, QString connectionName)
    : _impl(new Impl)
{
    _impl->filePath = std::move(filePath);
    _impl->connectionName = std::move(connectionName);
}

Database::~Database()
{
    // The program's own connection stays registered until the process ends: when the instance is
    // destroyed at exit, Qt's list of connections may be gone already.
    QString const& name = _impl->connectionName;
    // A connection that was not used was not added either, hence the second test. Qt expects no
    // copy of the connection to be in use when it is removed, so a result of connection() must not
    // be kept beyond this object.
    if (name != QLatin1String(QSqlDatabase::defaultConnection) && QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

QSqlDatabase Database::connection() const
{
    // Only the name is looked up, so two objects given the same connection name would both read
    // the file of the one that connected first.
    if (!QSqlDatabase::contains(_impl->connectionName)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _impl->connectionName);
        if (DatabaseFileMode::readsAsUnchangeable(_impl->filePath)) {
            // SQLite reads the name as a URI only with QSQLITE_OPEN_URI set, so this name and
            // these options belong together, and both must be in place before open.
            db.setDatabaseName(DatabaseFileMode::unchangeableUri(_impl->filePath));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        } else {
            db.setDatabaseName(_impl->filePath);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        }
        if (!db.open()) {
            QSqlError const error = db.lastError();
            throw ExceptionOpeningFailed(error.nativeErrorCode().toInt(), error.databaseText());
        }
    }
    return QSqlDatabase::database(_impl->connectionName);
}

QList<QList<QVariant>> Database::query(QString const& sql) const
{
    return runStatement(connection(), sql).values;
}

QVariant Database::queryValue(QString const& sql) const
{
    return firstValue(runStatement(connection(), sql));
}

bool Database::hasTable(QString const& name) const
{
    static QString const pattern =
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = %1;");
    // Keeps a name such as o'k inside its SQL literal, as 'o''k'.
    QString literal = name;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    return !query(pattern.arg(QLatin1Char('\'') + literal + QLatin1Char('\''))).isEmpty();
}

bool Database::hasTargetTable(unsigned short target) const
{
    // Target 12 is looked up as "target12". The table queries build the same name themselves, so
    // the two must stay alike.
    return hasTable(QStringLiteral("target%1").arg(target));
}

QString const& Database::filePath() const
{
    return _impl->filePath;
}

unsigned int Database::toUInt(QVariant const& value)
{
    return toUIntOrThrow(value, QString());
}

unsigned short Database::toUShort(QVariant const& value)
{
    return toUShortOrThrow(value, QString());
}

int Database::toInt(QVariant const& value)
{
    return toIntOrThrow(value, QString());
}

QList<QLocale::Language> Database::languages() const
{
    if (_impl->languages)
        return *_impl->languages;
    // The columns come from a statement, so that a missing table or a file that is no database
    // fails like every other read instead of giving no columns.
    QStringList const columns = runStatement(connection(), QStringLiteral("SELECT * FROM targets LIMIT 0;")).columns;
    QList<QLocale::Language> result;
    for (QString const& name : columns) {
        if (!name.startsWith(QLatin1String("Name_"), Qt::CaseInsensitive))
            continue;
        // The prefix is five characters long: Name_de leaves "de", while Name_list leaves four
        // letters and is passed over.
        QString const code = name.mid(5);
        if (code.size() != 2)
            continue;
        QLocale::Language const language = QLocale(code).language();
        // QLocale falls back to the C locale for a code it does not know, so such a column is
        // dropped.
        if (language == QLocale::C)
            continue;
        // A language counts only if at least one target has a name in it. NULL names do not count
        // either, because a comparison with NULL is not true in SQL.
        if (!query(QStringLiteral("SELECT %1 FROM targets WHERE NOT (%1 = '');").arg(quotedIdentifier(name))).isEmpty())
            result.append(language);
    }
    _impl->languages = result;
    return result;
}

Database::Version Database::version() const
{
    if (_impl->version)
        return *_impl->version;
    static QString const majorSql = QStringLiteral("SELECT value FROM keyvalue WHERE (key = 'kl_version_major');");
    static QString const minorSql = QStringLiteral("SELECT value FROM keyvalue WHERE (key = 'kl_version_minor');");
    StatementRows const major = runStatement(connection(), majorSql);
    StatementRows const minor = runStatement(connection(), minorSql);
    Version result;
    // A missing key gives no row, so firstValue throws the plain Exception, not a conversion
    // failure. Major 3 and minor 12 give the text "3.12".
    result.major = toIntOrThrow(firstValue(major), major.columns.value(0));
    result.minor = toIntOrThrow(firstValue(minor), minor.columns.value(0));
    result.text = QStringLiteral("%1.%2").arg(QString::number(result.major), QString::number(result.minor));
    _impl->version = result;
    return result;
}

QHash<unsigned short, Database::Target> Database::targets(QLocale::Language language) const
{
    auto const cached = _impl->targets.constFind(language);
    if (cached != _impl->targets.constEnd())
        return *cached;
    // Targets whose name is empty or NULL in this language are left out, so the result can differ
    // in size between languages.
    static QString const pattern = QStringLiteral(
        "SELECT id, Name_%1, KVX_version, RecNum, Img FROM targets WHERE NOT (Name_%1 = '');");
    StatementRows const rows = runStatement(connection(), pattern.arg(columnSuffix(language)));
    QHash<unsigned short, Target> result;
    for (QList<QVariant> const& values : rows.values) {
        StatementRow const row(rows, values);
        Target target;
        // The numbers follow the SELECT list above; a column inserted there shifts the ones after
        // it.
        target.id = row.u16(0);
        target.name = row.text(1);
        target.kvxVersion = row.u16(2);
        target.recNum = row.i64(3);
        // Bytes that are no readable image leave the pixmap null, and the target is still listed.
        target.image.loadFromData(row.bytes(4));
        result.insert(target.id, target);
    }
    _impl->targets.insert(language, result);
    return result;
}

QList<Database::Document> Database::documents(QLocale::Language language) const
{
    auto const cached = _impl->documents.constFind(language);
    if (cached != _impl->documents.constEnd())
        return *cached;
    // Unlike the targets, documents are not filtered by name: a row without a name in this
    // language is kept, with an empty text.
    static QString const pattern = QStringLiteral("SELECT Name_%1, Path_%1, Class_%1 FROM docs ORDER BY RecNum;");
    QList<Document> result;
    for (QList<QVariant> const& row : query(pattern.arg(columnSuffix(language))))
        result.append(Document{row.at(0).toString(), row.at(1).toString(), row.at(2).toString()});
    _impl->documents.insert(language, result);
    return result;
}

QString Database::eulaPath(QLocale::Language language) const
{
    // Goes through the cached list, so among several matches the one with the lowest RecNum wins.
    for (Document const& document : documents(language)) {
        if (document.documentClass == QLatin1String("EULA"))
            return document.path;
    }
    return QString();
}

Database::Table& Database::table(unsigned short target, QLocale::Language language) const
{
    QPair<unsigned short, int> const key(target, language);
    auto found = _impl->tables.find(key);
    // Nothing is checked here: a target without a table in the file gets a Table too, and its
    // lists then come back empty.
    if (found == _impl->tables.end())
        found = _impl->tables.insert(key, std::make_shared<Table>(*this, target, language));
    return **found;
}

struct Database::Table::Impl {
    // Not owned. A Table made by table() lives inside this Database; one made directly must not be
    // used after the Database is gone.
    Database const* database;
    unsigned short target;
    QLocale::Language language;
    std::optional<QHash<unsigned int, DbConstant>> constants;
    std::optional<QHash<unsigned int, DbRegister>> registers;
    std::optional<QList<Group>> constantGroups;
    std::optional<QList<Group>> registerGroups;
};

Database::Table::Table(Database const& database, unsigned short target, QLocale::Language language)
    : _impl(new Impl{&database, target, language, {}, {}, {}, {}})
{
}

Database::Table::~Table() = default;

QList<Database::Group> Database::Table::queryGroups(Database const& database, unsigned short target,
    QLocale::Language language, bool isAddress)
{
    // Without this test the query would fail on a missing table. It also comes before
    // columnSuffix, so a missing table gives an empty list even for a language that has no column
    // suffix.
    if (!database.hasTargetTable(target))
        return {};
    static QString const pattern = QStringLiteral(
        "SELECT ID, ParentID, Name_%2 FROM target%1 WHERE ((IsGroup = 1) AND (IsAddress = %3) AND "
        "NOT (Name_%2 = '')) ORDER BY RecNum;");
    // One arg call fills all the markers together. Target 12, suffix "de" and isAddress false give
    // FROM target12, Name_de and IsAddress = 0.
    QString const sql = pattern.arg(QString::number(target), columnSuffix(language), isAddress ? QStringLiteral("1") : QStringLiteral("0"));
    StatementRows const rows = runStatement(database.connection(), sql);
    QList<Group> result;
    for (QList<QVariant> const& values : rows.values) {
        StatementRow const row(rows, values);
        result.append(Group{row.u32(0), row.u32(1), row.text(2)});
    }
    return result;
}

QList<Database::Group> Database::Table::constantGroups() const
{
    // Rows with IsAddress 0 are the constants' side of the table, those with 1 the registers'
    // side.
    if (!_impl->constantGroups)
        _impl->constantGroups = queryGroups(*_impl->database, _impl->target, _impl->language, false);
    return *_impl->constantGroups;
}

QList<Database::Group> Database::Table::registerGroups() const
{
    if (!_impl->registerGroups)
        _impl->registerGroups = queryGroups(*_impl->database, _impl->target, _impl->language, true);
    return *_impl->registerGroups;
}

QHash<unsigned int, DbConstant> Database::Table::constants() const
{
    if (_impl->constants)
        return *_impl->constants;
    QHash<unsigned int, DbConstant> result;
    // A missing target table is no failure. The empty result is cached like a full one, so a table
    // added to the file later is not noticed by this object.
    if (_impl->database->hasTargetTable(_impl->target)) {
        // The order settles duplicates: insert overwrites, so of two rows with the same ID the one
        // with the higher rowid stays.
        static QString const pattern = QStringLiteral(
            "SELECT ID, ParentID, ShortName_%2, Name_%2, Value, ShortName_en, RecNum FROM target%1 "
            "WHERE ((IsGroup = 0) AND (IsAddress = 0) AND NOT (Name_%2 = '')) ORDER BY rowid;");
        QString const sql = pattern.arg(QString::number(_impl->target), columnSuffix(_impl->language));
        StatementRows const rows = runStatement(_impl->database->connection(), sql);
        for (QList<QVariant> const& values : rows.values) {
            StatementRow const row(rows, values);
            DbConstant constant;
            constant.id = row.u32(0);
            constant.parentId = row.u32(1);
            constant.shortName = row.text(2);
            constant.name = row.text(3);
            // One value above 65535, or one that is no number, throws and ends the whole load, so
            // no partial set is returned.
            constant.value = row.u16(4);
            // Read whatever the language asked for, so each target table needs a ShortName_en
            // column.
            constant.shortNameEn = row.text(5);
            constant.recNum = row.u32(6);
            result.insert(constant.id, constant);
        }
    }
    _impl->constants = result;
    return result;
}

QHash<unsigned int, DbRegister> Database::Table::registers() const
{
    if (_impl->registers)
        return *_impl->registers;
    QHash<unsigned int, DbRegister> result;
    if (_impl->database->hasTargetTable(_impl->target)) {
        // Three flag columns come on top of those read for constants and shift the later numbers:
        // ShortName_en is column 5 there and 8 here.
        static QString const pattern = QStringLiteral(
            "SELECT ID, ParentID, RO, ShortName_%2, Name_%2, Value, BIT, PERM, ShortName_en, RecNum "
            "FROM target%1 WHERE ((IsGroup = 0) AND (IsAddress = 1) AND NOT (Name_%2 = '')) ORDER BY rowid;");
        QString const sql = pattern.arg(QString::number(_impl->target), columnSuffix(_impl->language));
        StatementRows const rows = runStatement(_impl->database->connection(), sql);
        for (QList<QVariant> const& values : rows.values) {
            StatementRow const row(rows, values);
            DbRegister reg;
            reg.id = row.u32(0);
            reg.parentId = row.u32(1);
            // A nonzero number counts as true; the flags cannot make the load fail.
            reg.readOnly = row.boolean(2);
            reg.shortName = row.text(3);
            reg.name = row.text(4);
            // For a register the Value column holds its address, under the same 16-bit limit as a
            // constant's value.
            reg.address = row.u16(5);
            reg.bit = row.boolean(6);
            reg.perm = row.boolean(7);
            reg.shortNameEn = row.text(8);
            reg.recNum = row.u32(9);
            result.insert(reg.id, reg);
        }
    }
    _impl->registers = result;
    // Qt shares the data until one side writes, so returning by value is cheap, and a caller that
    // changes its copy leaves the cache as it was.
    return result;
}
