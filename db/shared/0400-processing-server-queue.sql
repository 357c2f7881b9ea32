-- The processing server's requests, one row each, written before the server answers so that a crash loses
-- none. STATE: 0 waiting, 1 running, 2 done, 3 failed (STATUS holds the code). REQUEST is the request's
-- CBOR map; it never holds a credential.
CREATE TABLE PROCSRVQUEUE (
    ID BIGINT PRIMARY KEY,
    QUEUED TIMESTAMP NOT NULL,
    NODE VARCHAR(64) NOT NULL,
    PROJECT VARCHAR(30) NOT NULL,
    USR VARCHAR(30) NOT NULL,
    USERCOMMENT VARCHAR(4000),
    REQUEST BLOB NOT NULL,
    STATE INTEGER NOT NULL,
    STATUS INTEGER NOT NULL,
    FINISHED TIMESTAMP
);
CREATE INDEX PROCSRVQUEUE_STATE ON PROCSRVQUEUE (NODE, STATE, ID);
