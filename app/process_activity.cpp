/*
 * Asks the login manager, over the system D-Bus, to block idle and sleep, and wraps the file
 * descriptor it hands back in a token whose lifetime is the hold. Each failure on the way yields
 * nullptr with no message: no system bus, an error or empty reply, a first argument that is not a
 * descriptor, or an invalid descriptor.
 */
#include "app/process_activity.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QVariant>

namespace {

// Keeps the inhibitor's file descriptor open; closing it ends the hold.
class InhibitorToken final : public ActivityToken {
public:
    explicit InhibitorToken(QDBusUnixFileDescriptor fd) : m_fd(std::move(fd)) {}

private:
    QDBusUnixFileDescriptor m_fd;
};

// How long start-up waits for the login manager before going on without it.
constexpr int kCallTimeoutMs = 2000;

} // namespace

std::unique_ptr<ActivityToken> LoginManagerActivity::beginActivity(const QString &reason) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return nullptr;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // Inhibit takes what to block, who holds it, why, and the mode; "block" holds off idle and
    // sleep outright rather than delaying them.
    call << QStringLiteral("idle:sleep") << QStringLiteral("Tolvane") << reason << QStringLiteral("block");
    // Waits at most two seconds; a timeout comes back as an error reply, which ends in nullptr
    // below.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return nullptr;
    const QVariant first = reply.arguments().constFirst();
    if (!first.canConvert<QDBusUnixFileDescriptor>())
        return nullptr;
    QDBusUnixFileDescriptor fd = first.value<QDBusUnixFileDescriptor>();
    if (!fd.isValid())
        return nullptr;
    return std::make_unique<InhibitorToken>(std::move(fd));
}
