-- Which instrument of a system played which setup of an instrument method the last time the user was
-- asked, so that the next run of the method on that system does not ask again. Keyed by the system's
-- configuration id, the instrument method's name and the setup's place in it.
CREATE TABLE INSTRUMENTMATCHES (
    CONFIG_ID BIGINT NOT NULL,
    INSTMETHNAME VARCHAR(30) NOT NULL,
    SETUPINDEX INTEGER NOT NULL,
    SETUPTYPE VARCHAR(60) NOT NULL,
    INSTRUMENTNAME VARCHAR(60) NOT NULL,
    PRIMARY KEY (CONFIG_ID, INSTMETHNAME, SETUPINDEX)
);
