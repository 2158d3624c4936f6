// Keeps the site for use without a network, where the browser allows it: a
// service worker needs https or this machine's own address.

export function keepOffline() {
    if ("serviceWorker" in navigator && window.isSecureContext)
        navigator.serviceWorker.register("service-worker.js");
}
