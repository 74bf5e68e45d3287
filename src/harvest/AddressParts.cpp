#include "harvest/AddressParts.h"

#include <algorithm>

#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

AddressParts splitAddress(std::string_view address) {
    AddressParts parts;
    const auto schemeEnd = address.find("//");
    if (schemeEnd == std::string_view::npos) {
        return parts;
    }
    const std::string_view rest = address.substr(schemeEnd + 2);
    const auto hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view host = rest.substr(0, hostEnd);
    host = host.substr(0, std::min(host.find(':'), host.size()));
    parts.host = text::lowerCase(host);
    const std::string_view tail = rest.substr(hostEnd);
    const auto pathEnd = std::min(tail.find_first_of("?#"), tail.size());
    parts.path = tail.substr(0, pathEnd);
    if (pathEnd < tail.size() && tail[pathEnd] == '?') {
        const std::string_view query = tail.substr(pathEnd + 1);
        parts.query = query.substr(0, std::min(query.find('#'), query.size()));
    }
    return parts;
}

bool hostUnder(std::string_view host, std::string_view domain) {
    if (domain.empty() || host.size() < domain.size() || host.substr(host.size() - domain.size()) != domain) {
        return false;
    }
    return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

std::optional<std::string_view> queryParameter(std::string_view address, std::string_view name) {
    std::string_view query = splitAddress(address).query;
    while (!query.empty()) {
        const auto end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query = query.substr(std::min(end + 1, query.size()));
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=') {
            return pair.substr(name.size() + 1);
        }
    }
    return std::nullopt;
}

std::optional<long long> numericParameter(std::string_view address, std::string_view name) {
    const auto digits = queryParameter(address, name);
    if (!digits || digits->empty() || digits->size() > 15 ||
        digits->find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::stoll(std::string(*digits));
}

} // namespace tarnwick::harvest
