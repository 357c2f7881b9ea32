// The mapping between an entity's members and its table's columns, written once per entity so that its
// fetch, insert and update statements cannot disagree. The first column is the id.
#pragma once

#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>

#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

#include <QStringList>

#include <functional>
#include <vector>

// One column: its name, which serves as the bind name too, and the two conversions between member
// and SQL value. The name is kept as a pointer and not copied, so it must outlive the table, as a
// string literal does.
template <class T> struct ModelColumn
{
    const char* name;
    std::function<QVariant(const T&)> get;
    std::function<void(T&, const SqlCursor&, int)> set;
};

namespace ModelColumns {

// T is the entity and C the class that declares the member, so a column can map a member T
// inherits from a base. T cannot be deduced and has to be given by the caller.
template <class T, class C> ModelColumn<T> Id(const char* name, quint32 C::*member)
{
    return {name, [member](const T& o) { return ModelDb::Id(o.*member); },
            [member](T& o, const SqlCursor& c, int i) { o.*member = ModelDb::IdAt(c, i); }};
}

template <class T, class C> ModelColumn<T> Int(const char* name, int C::*member)
{
    return {name, [member](const T& o) { return QVariant(o.*member); },
            [member](T& o, const SqlCursor& c, int i) { o.*member = int(c.Int(i)); }};
}

template <class T, class C> ModelColumn<T> Bool(const char* name, bool C::*member)
{
    return {name, [member](const T& o) { return QVariant(o.*member ? 1 : 0); },
            [member](T& o, const SqlCursor& c, int i) { o.*member = c.Int(i) != 0; }};
}

// D is the member's own type, such as float; values pass through double on the way to and from the
// database.
template <class T, class C, class D> ModelColumn<T> Double(const char* name, D C::*member)
{
    return {name, [member](const T& o) { return QVariant(double(o.*member)); },
            [member](T& o, const SqlCursor& c, int i) { o.*member = D(c.Double(i)); }};
}

template <class T, class C> ModelColumn<T> Text(const char* name, CString C::*member)
{
    return {name, [member](const T& o) { return ModelDb::Text(o.*member); },
            [member](T& o, const SqlCursor& c, int i) { o.*member = ModelDb::TextAt(c, i); }};
}

template <class T, class C> ModelColumn<T> Date(const char* name, QDateTime C::*member)
{
    // An invalid date is stored as SQL NULL, and DateAt reads NULL back as an invalid date, so "no
    // date" survives the round trip.
    return {name, [member](const T& o) { return (o.*member).isValid() ? QVariant(o.*member) : QVariant(); },
            [member](T& o, const SqlCursor& c, int i) { o.*member = ModelDb::DateAt(c, i); }};
}

} // namespace ModelColumns

template <class T> class ModelTable
{
public:
    // Builds the three statements once from the column list, which must not be empty since the
    // first entry is taken as the id. Columns ID and NAME of table T give "INSERT INTO T (ID,NAME)
    // VALUES (:ID,:NAME)".
    ModelTable(const char* table, std::vector<ModelColumn<T>> columns)
        : m_table(table), m_columns(std::move(columns))
    {
        QStringList names, binds, sets;
        for (const ModelColumn<T>& column : m_columns) {
            names << QLatin1String(column.name);
            binds << u':' + QLatin1String(column.name);
            sets << QLatin1String(column.name) + QStringLiteral(" = :") + QLatin1String(column.name);
        }
        // The id identifies the row to update and so must not be among the assignments.
        sets.removeFirst();
        m_select = QStringLiteral("SELECT %1 FROM %2 ").arg(names.join(u','), QLatin1String(table));
        m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(QLatin1String(table), names.join(u','), binds.join(u','));
        // With columns ID and NAME this gives "UPDATE T SET NAME = :NAME WHERE ID = :ID"; both %3
        // marks take the id column's name.
        m_update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3")
                       .arg(QLatin1String(table), sets.join(u','), QLatin1String(m_columns.front().name));
    }

    // `where` is statement text with `:name` binds ("WHERE ID = :id ORDER BY ..."); rows are appended.
    int Select(const QString& where, std::initializer_list<std::pair<const char*, QVariant>> binds,
               std::vector<T>& out) const
    {
        SqlCursor cursor;
        int rc = cursor.Execute(m_select + where, binds);
        while (rc == 0 && (rc = cursor.Fetch()) == 0) {
            // A fresh row each time, so no value carries over from the row before.
            T row{};
            read(row, cursor);
            out.push_back(std::move(row));
        }
        return rc == SQL_NO_DATA ? 0 : rc;
    }

    // One row into `row`; MODEL_NOT_FOUND when there is none.
    int SelectOne(const QString& where, std::initializer_list<std::pair<const char*, QVariant>> binds,
                  T& row) const
    {
        // When several rows match, the first one fetched is taken, so the caller's condition or
        // ordering must settle which. `row` stays as it was when nothing is found or the query
        // fails.
        SqlCursor cursor;
        int rc = cursor.Execute(m_select + where, binds);
        if (rc == 0)
            rc = cursor.Fetch();
        if (rc == SQL_NO_DATA)
            return MODEL_NOT_FOUND;
        if (rc == 0)
            read(row, cursor);
        return rc;
    }

    int Fetch(quint32 id, T& row) const
    {
        return SelectOne(QStringLiteral("WHERE %1 = :id").arg(QLatin1String(m_columns.front().name)),
                         {{"id", ModelDb::Id(id)}}, row);
    }

    // Inserts the row; a row with the null id gets a new one first.
    int Insert(T& row, quint32 T::*idMember) const
    {
        // The new id is written into the caller's row before the insert and stays there even if
        // the insert then fails.
        if (ModelDb::IsNull(row.*idMember)) {
            if (const int rc = ModelDb::NextId(row.*idMember); rc != 0)
                return rc;
        }
        SqlCursor cursor;
        return write(cursor, m_insert, row);
    }

    // MODEL_NOT_FOUND when no stored row has the id (removed meanwhile): nothing was written.
    int Update(const T& row) const
    {
        SqlCursor cursor;
        const int rc = write(cursor, m_update, row);
        // A statement that matches no row still succeeds in SQL, so the affected count is what
        // reveals a missing id.
        return rc == 0 && cursor.RowsAffected() == 0 ? MODEL_NOT_FOUND : rc;
    }

private:
    // Reads by position: the SELECT lists its columns in the order of m_columns, so index i is the
    // same column in both.
    void read(T& row, const SqlCursor& cursor) const
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            m_columns[i].set(row, cursor, int(i));
    }

    // Binds each column by name, the id included, which the update uses in its WHERE clause. The
    // first failing Prepare or Bind stops further binding and is returned without executing.
    int write(SqlCursor& cursor, const QString& sql, const T& row) const
    {
        int rc = cursor.Prepare(sql);
        for (const ModelColumn<T>& column : m_columns) {
            if (rc == 0)
                rc = cursor.Bind(QLatin1String(column.name), column.get(row));
        }
        return rc == 0 ? cursor.Execute() : rc;
    }

    const char* m_table;
    std::vector<ModelColumn<T>> m_columns;
    QString m_select, m_insert, m_update;
};
