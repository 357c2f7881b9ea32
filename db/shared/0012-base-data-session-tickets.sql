-- A logged-on user's proof for the acquisition server: only the hash of each ticket's key is kept, so a
-- reader of this table cannot act as the user. EXPIRES is seconds since 1970 (UTC).
CREATE TABLE SESSIONTICKETS (
    TICKET VARCHAR(32) PRIMARY KEY,
    USER_ID BIGINT NOT NULL,
    KEYHASH VARCHAR(64) NOT NULL,
    EXPIRES BIGINT NOT NULL
);
CREATE INDEX SESSIONTICKETS_EXPIRES ON SESSIONTICKETS (EXPIRES);
