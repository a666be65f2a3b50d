' Tablespace, Create Script: CREATE [<kind>] TABLESPACE with its partition
' group, page size, management and storage settings, one a line; then its
' comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Managed, Group, Pool, Holder, Container, Containers
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE "
    If GlobalNamespacePropText(Obj, "Tablespace Type") <> "" Then Text = Text & Obj.Property("Tablespace Type").AsString & " "
    Text = Text & "TABLESPACE " & Db2Ident(Obj.Name, Options, Context)
    Set Group = Db2Ref(Obj, "In Database Partition Group")
    If Not Group Is Nothing Then Text = Text & Db2Line("IN DATABASE PARTITION GROUP " & Db2Ident(Group.Name, Options, Context))
    Text = Text & Db2Line(Db2Prop(Obj, "Page Size", "PAGESIZE "))
    Managed = UCase(GlobalNamespacePropText(Obj, "Managed By"))
    If Managed <> "" Then
        Text = Text & Db2Line("MANAGED BY " & Managed)
        If Managed = "SYSTEM" Or Managed = "DATABASE" Then
            Containers = ""
            For Each Holder In Obj.Children("Containers")
                For Each Container In Holder.Children("Container")
                    If Containers <> "" Then Containers = Containers & ", "
                    If Managed = "DATABASE" Then
                        If GlobalNamespacePropBool(Container, "File", True) Then
                            Containers = Containers & "FILE "
                        Else
                            Containers = Containers & "DEVICE "
                        End If
                        Containers = Containers & Db2Literal(Container.Name) & " " & GlobalNamespacePropText(Container, "Num Pages")
                    Else
                        Containers = Containers & Db2Literal(Container.Name)
                    End If
                Next
            Next
            If Containers <> "" Then Text = Text & " USING (" & Containers & ")"
        End If
        If Managed = "AUTOMATIC STORAGE" Or Managed = "DATABASE" Then
            Text = Text & Db2Word(Obj, "Auto Resize", "AUTORESIZE YES", "AUTORESIZE NO")
            If Managed = "AUTOMATIC STORAGE" Then Text = Text & Db2Line(Db2Prop(Obj, "Initial Size", "INITIALSIZE "))
            Text = Text & Db2Line(Db2Prop(Obj, "Increase Size", "INCREASESIZE "))
            Text = Text & Db2Line(Db2Prop(Obj, "Max Size", "MAXSIZE "))
        End If
    End If
    Text = Text & Db2Line(Db2Prop(Obj, "Extent Size", "EXTENTSIZE "))
    Text = Text & Db2Line(Db2Prop(Obj, "Prefetch Size", "PREFETCHSIZE "))
    Set Pool = Db2Ref(Obj, "Bufferpool")
    If Not Pool Is Nothing Then Text = Text & Db2Line("BUFFERPOOL " & Db2Ident(Pool.Name, Options, Context))
    Text = Text & Db2Line(Db2Prop(Obj, "Overhead", "OVERHEAD "))
    Text = Text & Db2Word(Obj, "File System Caching", "FILE SYSTEM CACHING", "NO FILE SYSTEM CACHING")
    Text = Text & Db2Line(Db2Prop(Obj, "Transfer Rate", "TRANSFERRATE "))
    Text = Text & Db2Word(Obj, "Dropped Table Recovery", "DROPPED TABLE RECOVERY ON", "DROPPED TABLE RECOVERY OFF")
    Document.Write Text & Delim(Options)
    Document.Write Db2Comment("ON TABLESPACE", Db2Ident(Obj.Name, Options, Context), Obj, Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' COMMENT ON <kind> <Target> IS '<comment>' and the terminator (Kind is "ON"
' and the kind), when the object has a comment.
Function Db2Comment(Kind, Target, Obj, Options)
    Dim Comment
    Db2Comment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    Db2Comment = "COMMENT " & Kind & " " & Target & " IS " & Db2Literal(Comment) & Delim(Options)
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

' A line end, a tab and the clause; "" for an empty clause.
Function Db2Line(Clause)
    Db2Line = ""
    If Clause <> "" Then Db2Line = vbCrLf & vbTab & Clause
End Function

' The words and the property's text after them; "" when it has none.
Function Db2Prop(Obj, PropName, Words)
    Db2Prop = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then Db2Prop = Words & Obj.Property(PropName).AsString
End Function

' TrueWord or FalseWord by the object's Boolean property, on a line of its
' own; "" when it has none.
Function Db2Word(Obj, PropName, TrueWord, FalseWord)
    Db2Word = Db2Line(GlobalNamespaceStateWord(Obj, PropName, TrueWord, FalseWord))
End Function
