#pragma once
// The process activity: for as long as the application runs, it keeps the
// machine from idle sleep so that a long decode is not cut off. The platform
// call sits behind a small interface so that tests need no session bus.

#include <QString>
#include <memory>

// A held activity. The machine may idle-sleep again once the last token is gone.
class ActivityToken {
public:
    virtual ~ActivityToken() = default;
};

// Begins activities.
class ActivityProvider {
public:
    virtual ~ActivityProvider() = default;
    // Begins an activity with `reason` shown to the user where the platform
    // lists such holds. Returns nullptr, without a message, when the platform
    // offers no such service.
    virtual std::unique_ptr<ActivityToken> beginActivity(const QString &reason) = 0;
};

// The login manager's idle and sleep inhibitor, taken over the system D-Bus
// (org.freedesktop.login1). The hold lasts as long as the returned token keeps
// the file descriptor that the login manager hands out.
class LoginManagerActivity final : public ActivityProvider {
public:
    std::unique_ptr<ActivityToken> beginActivity(const QString &reason) override;
};
