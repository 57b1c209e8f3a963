/*
 * Joins a rink's name, address and phone number into one text, taking a phone number of 0 as none.
 */
#include "mainwindow/RinkInfoText.h"

#include "sync/dates/PhoneNumber.h"
#include "sync/dates/TextFormat.h"
#include "sync/records/RinkInfo.h"

std::string rinkInfoText(const RinkInfo& rink) {
    std::string text = joinNonEmpty(rink.name, rink.address(), "\n");
    if (rink.phone != 0) text = joinNonEmpty(text, formatPhoneNumber(rink.phone), "\n\n");
    return text;
}
