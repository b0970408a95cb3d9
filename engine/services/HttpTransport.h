#pragma once
// How requests leave the device: libcurl on the desktop (HttpCurl.cpp), the
// browser's fetch in the web build (HttpFetch.cpp). Only HttpClient uses it.

#include <functional>
#include <string>

#include "engine/services/HttpClient.h"

namespace engine::HttpTransport {

/// A blocking request; `formBody` (already encoded) makes it a POST.
HttpResponse Perform(const std::string& url, const std::string* formBody, const HttpOptions& options);
void GetAsync(const std::string& url, const HttpOptions& options, std::function<void(HttpResponse)> done);
void DeliverAnswers();

}  // namespace engine::HttpTransport
