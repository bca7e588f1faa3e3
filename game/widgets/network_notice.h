#pragma once
// The notices a network game shows over the picture: the lobbies, the connection, a frame waiting for a
// slow machine and a machine that dropped out. They are drawn from a picture of their own in a texture of
// their own, never through the texture slots or the sprite table, so that showing one changes nothing the
// game state or the other machines could see.

enum class NetworkNotice { Connecting, HostLobby, JoinLobby, Waiting, PeerDropped };

// Draws the notice over the frame being composed (inside RenderFrame's frame), `number` where it has one:
// the machines joined in the host's lobby, the player who dropped out. A number outside 0..9 leaves its
// place empty. Loads the notices' picture on first use; when it cannot be loaded, draws nothing.
void DrawNetworkNotice(NetworkNotice notice, int number);

// Releases the notices' texture; the next notice loads the picture again.
void ReleaseNetworkNotices();
