SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
-- Whether a record a signature may name is stored: a sample set, injection, channel, result set, result,
-- validation result, method, library entry, audit record or system. Ids come from one sequence per
-- schema, so the id alone finds the record; a project's search path reaches the shared schema's systems.
-- A table the schema lacks is passed over.
CREATE OR REPLACE FUNCTION SIGNED_RECORD_EXISTS(P_ID BIGINT) RETURNS BOOLEAN
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    TARGET TEXT;
    HELD BOOLEAN;
BEGIN
    FOREACH TARGET IN ARRAY ARRAY['sampleset', 'injection', 'chromatogram', 'resultset', 'result',
        'valtestresult', 'method', 'speclib_entry', 'audittrail', 'systems'] LOOP
        IF to_regclass(TARGET) IS NOT NULL THEN
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE ID = $1)', TARGET) INTO HELD USING P_ID;
            IF HELD THEN
                RETURN TRUE;
            END IF;
        END IF;
    END LOOP;
    RETURN FALSE;
END
$$;
REVOKE ALL ON FUNCTION SIGNED_RECORD_EXISTS(BIGINT) FROM PUBLIC;
CREATE OR REPLACE FUNCTION SIGNOFF_WRITE(P_USR VARCHAR, P_OBJTYPE INTEGER, P_OBJID BIGINT, P_OBJVERSION INTEGER,
    P_OBJNAME VARCHAR, P_CATEGORY INTEGER, P_REASON VARCHAR, P_COMMENTS VARCHAR) RETURNS BIGINT
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    SIGNOFF_ID BIGINT;
BEGIN
    IF P_OBJID IS NULL OR P_OBJID <= 0 THEN
        RAISE EXCEPTION 'a signature names the record it signs' USING ERRCODE = 'not_null_violation';
    END IF;
    IF NOT SIGNED_RECORD_EXISTS(P_OBJID) THEN
        RAISE EXCEPTION 'the record % a signature names is not stored', P_OBJID
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    UPDATE NEXTID SET VALUE = VALUE + 1 WHERE NAME = 'ID' RETURNING VALUE INTO SIGNOFF_ID;
    IF SIGNOFF_ID IS NULL OR SIGNOFF_ID > 4294967295 THEN
        RAISE EXCEPTION 'the id sequence is missing or exhausted';
    END IF;
    P_USR := ACTING_USER(P_USR);
    INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID, OBJVERSION, OBJNAME, CATEGORY, REASON, COMMENTS)
    VALUES (SIGNOFF_ID, CURRENT_TIMESTAMP, P_USR, P_OBJTYPE, P_OBJID, P_OBJVERSION, P_OBJNAME, P_CATEGORY,
        P_REASON, P_COMMENTS);
    RETURN SIGNOFF_ID;
END
$$;
REVOKE ALL ON FUNCTION SIGNOFF_WRITE(VARCHAR, INTEGER, BIGINT, INTEGER, VARCHAR, INTEGER, VARCHAR, VARCHAR)
    FROM PUBLIC;
