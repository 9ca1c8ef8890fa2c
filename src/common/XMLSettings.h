#pragma once
// The table of public holidays by federal state, read from "FeiertageNachBundesland.xml"
// beside the program. Only the nesting and the attributes count, not the element names:
// root, one element per state ("name"), one element per holiday ("name", "id", "type").

#include "common/GrowingVectors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class TXMLSettings {
public:
    // Reads the table from the program's folder.
    TXMLSettings();
    // Reads the table from the given folder.
    explicit TXMLSettings(const QString& folder);
    // A table read from a file's content in memory; no message when it is no table.
    static TXMLSettings fromContent(const QByteArray& content);
    virtual ~TXMLSettings() = default;

    // The name of every state, in file order.
    QStringList getAlleBundeslaender() const;
    // The ids of the state's fixed (true) or movable (false) holidays, in file order; empty
    // for a state the table does not hold.
    IntVector getAlleFeiertagIDs(const QString& bundesland, bool festeFeiertage) const;
    // The same ids as the file spells them, those that are no number included, so a caller
    // can check them all before it uses any.
    QStringList getAlleFeiertagIDTexte(const QString& bundesland, bool festeFeiertage) const;

    QString fileName() const { return m_fileName; }
    bool isLoaded() const { return m_loaded; }

private:
    struct Holiday {
        QString id;
        QString type;
    };
    struct State {
        QString name;
        std::vector<Holiday> holidays;
    };

    struct Empty {};
    explicit TXMLSettings(Empty) {}

    void open(const QString& folder);
    bool parse(const QByteArray& content);

    QString m_fileName;
    bool m_loaded = false;
    std::vector<State> m_states;
};
