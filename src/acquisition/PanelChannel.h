// What a panel page reaches of its instrument object over the web channel. It lives on the main
// thread with the page; the object itself belongs to the panel's thread and holds nothing that
// changes after the page has been told of it, so reading it here needs no lock.
#pragma once

#include <QObject>
#include <QString>

class InstrumentPanelControl;

class PanelChannel : public QObject
{
    Q_OBJECT

public:
    explicit PanelChannel(const InstrumentPanelControl& control, QObject* parent = nullptr);

public slots:
    QString instrumentName() const;
    int address() const;
    // The context XML the object was given.
    QString context() const;

private:
    const InstrumentPanelControl& m_control;
};
