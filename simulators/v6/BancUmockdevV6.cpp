/*
 * Builds a umockdev bed holding a USB device, its interface and the ttyUSB0 node, answers that
 * node's terminal ioctls from a GLib loop in a thread of its own, and gives a ServeurPtyV6 a copy
 * of the node's master side. The constructor stops at the first step that fails and leaves the
 * reason in erreur_, so the later members stay null. The destructor releases only what was made,
 * in reverse order: server, then loop and thread, then handler, context and bed.
 */
#include "simulators/v6/BancUmockdevV6.h"

#include <umockdev.h>

#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// get_dev_fd, attach and detach all look the node up by this path; it is the DEVNAME of the
// description's tty entry.
constexpr char kNoeud[] = "/dev/ttyUSB0";
// The USB device entry of the description, which debranche removes from the bed.
constexpr char kPeripheriqueUsb[] = "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-1";

// As a real FTDI bridge with the V6's product string appears in sysfs.
constexpr char kDescription[] = R"(P: /devices/pci0000:00/0000:00:14.0/usb1/1-1
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
E: DRIVER=usb
A: idVendor=0403
A: idProduct=6001
A: manufacturer=FTDI
A: product=Sysam-V6
A: serial=FTV6SIM1

P: /devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0
E: SUBSYSTEM=usb
E: DEVTYPE=usb_interface
E: DRIVER=ftdi_sio
A: bInterfaceNumber=00

P: /devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0
E: SUBSYSTEM=usb-serial
E: DRIVER=ftdi_sio

P: /devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0
N: ttyUSB0
E: SUBSYSTEM=tty
E: DEVNAME=/dev/ttyUSB0
E: MAJOR=188
E: MINOR=0
A: dev=188:0
)";

// Every terminal ioctl of the port is done by the calling process on the
// pseudo-terminal behind the node.
gboolean transmetIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer)
{
    gint erreur = 0;
    GError* e = nullptr;
    // The client's ioctl is run against the pseudo-terminal behind the node. On a GLib error the
    // call is aborted; otherwise its result and errno go back to the caller. TRUE tells umockdev
    // the ioctl was handled either way.
    const gint resultat = umockdev_ioctl_client_execute(client, &erreur, &e);
    if (e != nullptr) {
        g_error_free(e);
        umockdev_ioctl_client_abort(client);
        return TRUE;
    }
    umockdev_ioctl_client_complete(client, resultat, erreur);
    return TRUE;
}

} // namespace

struct BancUmockdevV6::Interne {
    UMockdevTestbed* banc = nullptr;
    UMockdevIoctlBase* gestionnaire = nullptr;
    GMainContext* contexte = nullptr;
    GMainLoop* boucle = nullptr;
    std::thread fil;
};

BancUmockdevV6::BancUmockdevV6()
    : interne_(std::make_unique<Interne>())
{
    Interne& i = *interne_;
    i.banc = umockdev_testbed_new();
    GError* e = nullptr;
    // On failure nothing else is made, so the destructor then only unrefs the bed.
    if (!umockdev_testbed_add_from_string(i.banc, kDescription, &e)) {
        erreur_ = e != nullptr ? e->message : "description refusée";
        g_clear_error(&e);
        return;
    }
    // The bed owns this descriptor; it is negative when the node has no pseudo-terminal.
    const int maitre = umockdev_testbed_get_dev_fd(i.banc, kNoeud);
    if (maitre < 0) {
        erreur_ = "pas de pseudo-terminal derrière /dev/ttyUSB0";
        return;
    }
    // The handler's socket is served by a loop in its own thread.
    i.contexte = g_main_context_new();
    i.boucle = g_main_loop_new(i.contexte, FALSE);
    i.gestionnaire = umockdev_ioctl_base_new();
    g_signal_connect(i.gestionnaire, "handle-ioctl", G_CALLBACK(transmetIoctl), nullptr);
    std::mutex verrou;
    std::condition_variable attache;
    bool fait = false;
    // The constructor blocks below until this thread has tried the attach and set fait, so pret()
    // and erreur_ hold the outcome by the time it returns.
    i.fil = std::thread([&i, &verrou, &attache, &fait, this] {
        g_main_context_push_thread_default(i.contexte);
        GError* erreur = nullptr;
        // The attach is made while the loop's context is pushed as thread-default, so the
        // handler's requests are served by this thread's loop and not by the caller's.
        const bool ok = umockdev_testbed_attach_ioctl(i.banc, kNoeud, i.gestionnaire, &erreur);
        {
            std::lock_guard l(verrou);
            if (!ok)
                erreur_ = erreur != nullptr ? erreur->message : "gestionnaire d'ioctl refusé";
            g_clear_error(&erreur);
            fait = true;
        }
        attache.notify_one();
        // Without an attach the thread ends at once, and the destructor just joins it.
        if (ok)
            g_main_loop_run(i.boucle);
        g_main_context_pop_thread_default(i.contexte);
    });
    {
        std::unique_lock l(verrou);
        attache.wait(l, [&] { return fait; });
    }
    // An attach failure leaves no server, so serveur() must not be called then.
    if (!erreur_.empty())
        return;
    // The bed keeps its own master side (and closes it itself); the server
    // gets a copy of it.
    serveur_ = std::make_unique<ServeurPtyV6>(dup(maitre));
}

BancUmockdevV6::~BancUmockdevV6()
{
    // The server goes first, so its thread stops and its copy of the master side is closed while
    // the bed still exists.
    serveur_.reset();
    Interne& i = *interne_;
    // Asked from within the loop's own context: a quit that came before the
    // loop started running would be lost, and the loop would run forever.
    if (i.boucle != nullptr) {
        GSource* fin = g_idle_source_new();
        g_source_set_callback(
            fin,
            [](gpointer boucle) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(boucle));
                return G_SOURCE_REMOVE;
            },
            i.boucle, nullptr);
        g_source_attach(fin, i.contexte);
        g_source_unref(fin);
    }
    if (i.fil.joinable())
        i.fil.join();
    if (i.gestionnaire != nullptr && i.banc != nullptr)
        umockdev_testbed_detach_ioctl(i.banc, kNoeud, nullptr);
    if (i.gestionnaire != nullptr)
        g_object_unref(i.gestionnaire);
    if (i.boucle != nullptr)
        g_main_loop_unref(i.boucle);
    if (i.contexte != nullptr)
        g_main_context_unref(i.contexte);
    if (i.banc != nullptr)
        g_object_unref(i.banc);
}

std::string BancUmockdevV6::racine() const
{
    gchar* r = umockdev_testbed_get_root_dir(interne_->banc);
    // The string is empty when umockdev gives no folder; the copy it returns is freed here.
    std::string s = r != nullptr ? r : "";
    g_free(r);
    return s;
}

void BancUmockdevV6::debranche()
{
    // serveur_ is null when the bed was not ready; the device entry is removed either way.
    if (serveur_)
        serveur_->debranche();
    umockdev_testbed_remove_device(interne_->banc, kPeripheriqueUsb);
}
