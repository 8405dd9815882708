#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <functional>

namespace qov {

// Posting a window's picture with a comment to Facebook through the Graph
// API (version 2.1) at the host of the settings. The program holds no
// application secret: it posts with the access token the operator's log-on
// gave, kept with the secrets (platform/SecretStore.h), never in the
// settings. The network work runs on the exchange worker; the results come
// back on the GUI thread.

// Settings\FacebookGraphHost, "https://graph.facebook.com" when empty;
// without a trailing "/".
inline constexpr char16_t FacebookGraphHostKey[] = u"FacebookGraphHost";
inline constexpr char16_t FacebookTokenSecretName[] = u"FacebookAccessToken";
QString FacebookGraphHost();

// A line break, "Posted to Facebook using Tolvane.", a line break and the
// maker's web address: the end of every post.
QString FacebookPostTrailer();

// The process-wide logged-on flag, false at start.
bool FacebookLoggedOn();
void SetFacebookLoggedOn(bool AValue);

// Tests the stored access token with the Graph host; a valid one sets the
// logged-on flag. ADone gets the flag.
void LogonToFacebook(std::function<void(bool)> ADone = {});

// Posts the picture AFilename with AComment and the trailer; nothing when the
// file is missing. Logged on, the file stays; otherwise the log-on runs
// first, the picture is posted when it succeeded, and the file is deleted
// either way. ADone gets the outcome of the post (a failure with an empty
// text when nothing was posted for want of a log-on).
void PostImageToFacebook(const QString& AComment, const QString& AFilename,
                         std::function<void(const Result<void>&)> ADone = {});

}  // namespace qov
