-- The audit trail: append-only; the application writes rows and never changes them.
@include audit-trail.sql

-- Electronic signatures given through the sign-off check.
@include signoff.sql

-- The message centre.
CREATE TABLE MESSAGES (
    ID BIGINT PRIMARY KEY,
    DATED TIMESTAMP NOT NULL,
    SEVERITY INTEGER NOT NULL,
    CATEGORY INTEGER NOT NULL,
    STRINGID INTEGER NOT NULL,
    APPLICATION VARCHAR(60),
    PROJECT VARCHAR(30),
    USR VARCHAR(30),
    NODE VARCHAR(64),
    TEXT VARCHAR(4000)
);
CREATE INDEX MESSAGES_DATED ON MESSAGES (DATED);

-- Preference records: versioned archive blobs by application, user, owner and name.
CREATE TABLE PREFERENCES (
    APPLICATION VARCHAR(60) NOT NULL,
    USR VARCHAR(30) NOT NULL,
    OWNER VARCHAR(255) NOT NULL,
    NAME VARCHAR(255) NOT NULL,
    FLAG1 INTEGER DEFAULT 0 NOT NULL,
    FLAG2 INTEGER DEFAULT 0 NOT NULL,
    FLAG3 INTEGER DEFAULT 0 NOT NULL,
    CONTENT BLOB,
    UPDATED TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (APPLICATION, USR, OWNER, NAME)
);

-- The built-in user type that holds every right.
INSERT INTO USERTYPES (ID, NAME, DESCRIPTION) VALUES (1, 'Administrator', 'All rights');
