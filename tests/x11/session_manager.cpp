// A desktop session's manager (XSMP), as far as ending a session goes: the
// clients that connect register and are remembered; a line on standard input
// ends the session as a logout does, asking every client to save itself for
// a shutdown and, once it has, to die.
//
//   session_manager          prints the address for SESSION_MANAGER, one line

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<SmsConn> clients;
std::vector<SmsConn> savedClients;

Status registerClient(SmsConn client, SmPointer, char* previousId)
{
    char* id = SmsGenerateClientID(client);
    SmsRegisterClientReply(client, id);
    std::free(id);
    std::free(previousId);
    clients.push_back(client);
    return 1;
}

void interactRequest(SmsConn client, SmPointer, int) { SmsInteract(client); }
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn client, SmPointer) { SmsSaveYourselfPhase2(client); }
void saveYourselfDone(SmsConn client, SmPointer, Bool) { savedClients.push_back(client); }

// Forgets a client and frees what the library holds for it.
void forget(SmsConn client)
{
    clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
    savedClients.erase(std::remove(savedClients.begin(), savedClients.end(), client), savedClients.end());
    SmsCleanUp(client);
}

// Forgets the clients of a connection that is gone without their closing
// it (a client that crashed): told to save itself or to die, one would
// write to a freed connection.
void forgetClientsOf(IceConn connection)
{
    for (SmsConn client : std::vector<SmsConn>(clients))
        if (SmsGetIceConnection(client) == connection)
            forget(client);
}

void closeConnection(SmsConn client, SmPointer, int reasonCount, char** reasons)
{
    SmFreeReasons(reasonCount, reasons);
    // The connection itself is closed when the client hangs up.
    forget(client);
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn client, SmPointer) { SmsReturnProperties(client, 0, nullptr); }

Status newClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// Only the test's own processes can reach the local socket.
Bool anyHost(char*) { return True; }

// A client that hangs up ends its connection, not the manager (the default
// handler exits).
void ignoreIoError(IceConn) {}

}  // namespace

int main()
{
    char error[256];
    IceSetIOErrorHandler(ignoreIoError);
    if (!SmsInitialize("velkor-test", "1", newClient, nullptr, anyHost, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    int listenerCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenerCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char* address = IceComposeNetworkIdList(listenerCount, listeners);
    std::printf("%s\n", address);
    std::fflush(stdout);
    std::free(address);

    std::vector<IceConn> connections;
    for (;;) {
        std::vector<pollfd> watched{{0, POLLIN, 0}};
        for (int i = 0; i < listenerCount; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections)
            watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents) {
            char line[64];
            if (!std::fgets(line, sizeof line, stdin))
                return 0;
            for (SmsConn client : clients)
                SmsSaveYourself(client, SmSaveLocal, True, SmInteractStyleNone, False);
        }
        for (int i = 0; i < listenerCount; ++i) {
            if (!watched[1 + i].revents)
                continue;
            IceAcceptStatus accepted;
            IceConn connection = IceAcceptConnection(listeners[i], &accepted);
            if (!connection)
                continue;
            IceConnectStatus status;
            while ((status = IceConnectionStatus(connection)) == IceConnectPending)
                IceProcessMessages(connection, nullptr, nullptr);
            if (status == IceConnectAccepted)
                connections.push_back(connection);
            else
                IceCloseConnection(connection);
        }
        std::vector<IceConn> gone;
        for (std::size_t i = 0; i < connections.size(); ++i)
            if (watched[1 + listenerCount + i].revents &&
                IceProcessMessages(connections[i], nullptr, nullptr) == IceProcessMessagesIOError)
                gone.push_back(connections[i]);
        for (IceConn connection : gone) {
            connections.erase(std::find(connections.begin(), connections.end(), connection));
            forgetClientsOf(connection);
            IceSetShutdownNegotiation(connection, False);
            IceCloseConnection(connection);
        }
        // Every client that has saved itself for the shutdown is told to die.
        for (SmsConn client : savedClients)
            SmsDie(client);
        savedClients.clear();
        for (IceConn connection : connections)
            IceFlush(connection);
    }
}
