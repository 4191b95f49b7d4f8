#pragma once

#include <QByteArray>
#include <QUrl>

// The pages of the sample portal: fixed pages from the resources under :/sampleportal/pages
// and generated result walks for the benchmarks. Pure: the same address gives the same page.
class SamplePortalPages
{
public:
    struct Reply
    {
        int status = 404;
        QByteArray reason = "Not Found";
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
    };

    // The reply to a GET of target (path and query of the request line). A query with
    // pagenumber=N (N from 2) asks for the fixed page "<path>-N".
    static Reply get(const QUrl &target);

    // Generated ImmobilienScout24-like result page number page of pages, with perPage
    // exposé links each; exposé k (1-based over the whole walk) is generatedExpose(k).
    // cheaper: the number of one exposé that the page offers 10.000 € below its usual price
    // (its link carries "?guenstiger=1"); 0 for none. The query "cheaper=<k>" of a result
    // page's address asks for it, so two searches can see one price change.
    static QByteArray generatedResultPage(int page, int pages, int perPage, int cheaper = 0);
    static QByteArray generatedExpose(int number, bool cheaper = false);

    // Hostile pages, under /hostile/: the fixed ones come from the resources; this one is
    // generated. The result page of hostile texts links three exposés, a javascript: address
    // and a file: address whose path lies in localFolder (absolute, "/" separators).
    static QByteArray hostileTextResultPage(const QString &localFolder);

private:
    static Reply resourcePage(const QString &path);
    // Pages of the portal's real size (RealSizePages), under /is24/gross/.
    static Reply realSizePage(const QUrl &target);
};
