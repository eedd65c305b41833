#pragma once

#include "command/CommandCtrl.h"
#include "instrument/DMMData.h"
#include "instrument/FrameAssembler.h"
#include "instrument/RecordDecoder.h"

#include <QByteArray>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <memory>

class HIDDevice;

// The instrument control: opens and closes the instrument, cuts its bytes into frames and
// emits the decoded records. Lives in the main thread; the link and the command pump run
// threads of their own and reach it through queued signals.
// RecordDecoder is a base only so that its static unit tables and display rule can be named
// as MyDMM's too (MyDMM::getCurrUnit and the like); it carries no state.
class MyDMM : public QObject, public RecordDecoder
{
    Q_OBJECT
public:
    explicit MyDMM(QObject* parent = nullptr);
    ~MyDMM() override;

    bool open(const QString& path);
    void close();
    bool actived() const { return m_actived; }
    void setActived(bool actived) { m_actived = actived; }
    // Holds the command controller back; frames are still received and decoded.
    void setPause(bool paused);

    void addCommand(const QString& text, bool needResponse, Pump::PoolMode mode, int timeout);
    void cmdTemplate(const QVariant& value);
    void initCommand();

    void decodeLiveData(const QByteArray& frame);
    void decodeStoreData(const QByteArray& frame);

signals:
    void updateLiveData(QSharedPointer<DMMData> data);
    void updateStoreData(QSharedPointer<DMMData> data);
    void communicationTimeout();
    void opened();
    void closed();

public slots:
    void nextCommand(QSharedPointer<Command> command);
    void sltCommunicationTimeout();
    void slotSerialDeviceRead(const uint8_t* data, uint len);
    // The bytes have ended (a captured stream): every frame still held back is decoded.
    void endOfInput();

private slots:
    void onDeviceBytes(const QByteArray& payload);

private:
    CommandCtrl* m_ctrl;
    bool m_actived = false;
    FrameAssembler* m_assembler;
    std::unique_ptr<HIDDevice> m_device;
};
