// Where the rating prompt, the reminders, the update check and the no-connection screen reach the phone.
#pragma once

#include "platform/phone/NotificationService.h"
#include "platform/phone/ReviewService.h"
#include "platform/phone/SystemPages.h"

#include <memory>

/// Emptied whenever an engine is created. A service asked for before one is installed is the desktop one,
/// made on first use. Tests install scripted ones (`ScriptedReview`, `RecordingSystemPages`,
/// `ScriptedNotifications`) before creating the code that uses them.
class PhoneServices {
public:
    template <class T>
    static T* InstallReview(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetReview(std::move(service));
        return raw;
    }
    template <class T>
    static T* InstallPages(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetPages(std::move(service));
        return raw;
    }
    template <class T>
    static T* InstallNotifications(std::unique_ptr<T> service) {
        T* raw = service.get();
        SetNotifications(std::move(service));
        return raw;
    }

    static ReviewService& Review();
    static SystemPagesService& Pages();
    static NotificationService& Notifications();

private:
    static void SetReview(std::unique_ptr<ReviewService> service);
    static void SetPages(std::unique_ptr<SystemPagesService> service);
    static void SetNotifications(std::unique_ptr<NotificationService> service);
};
